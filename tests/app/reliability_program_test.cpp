// The program when its surroundings fail it: an output nobody reads while a signal comes, a full
// output, a clock at the end of the last year a date can hold, and saves that cannot be read or
// written. The built `petcare` is run and judged by its exit status, its messages and its save.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::testing_prefs::ReadFile;
using engine::testing_prefs::TempDir;
using engine::testing_prefs::WriteFile;
using ::testing::HasSubstr;
using testing::ProgramOptions;
using testing::ProgramResult;
using testing::RunningProgram;
using testing::RunProgram;

constexpr const char* kOldSave = "petcare-prefs 1\nint\tCoins\t5\n";

// ---------------------------------------------------------------- a stalled output and a signal

// Where the program's standard output goes: the test holds the reading end and never reads it.
struct StalledOutput {
  int reader = -1;  // FIONREAD on it tells how much output waits
  int writer = -1;  // the program's standard output
  // A terminal's output is stopped as a user stops it, with Ctrl-S, once some has come through.
  bool terminal = false;

  static StalledOutput Pipe() {
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    ::fcntl(fds[1], F_SETPIPE_SZ, 4096);  // the smallest pipe: it fills at once
    return {fds[0], fds[1], false};
  }
  static StalledOutput Terminal() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(master, 0);
    EXPECT_EQ(::grantpt(master), 0);
    EXPECT_EQ(::unlockpt(master), 0);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(slave, 0);
    return {master, slave, true};
  }
  void Close() const {
    ::close(reader);
    ::close(writer);
  }
};

int Waiting(int fd) {
  int bytes = 0;
  ::ioctl(fd, FIONREAD, &bytes);
  return bytes;
}

// Whether the program's main thread is asleep (state S in /proc), not running or ready to run.
bool Asleep(pid_t program) {
  std::ifstream stat("/proc/" + std::to_string(program) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t end = text.rfind(") ");  // after the command name, which may hold anything
  return end != std::string::npos && end + 2 < text.size() && text[end + 2] == 'S';
}

// Waits until output has come and then neither grows nor is written to for a second, with the
// program asleep all that while: it is stuck on its output. A terminal is stopped once the first
// output is there.
void WaitUntilStalled(const StalledOutput& output, pid_t program) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int last = -1, steady = 0;
  bool stopped = false;
  while (steady < 10 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int now = Waiting(output.reader);
    if (output.terminal && now > 0 && !stopped) stopped = ::write(output.reader, "\x13", 1) == 1;  // Ctrl-S
    steady = now > 0 && now == last && Asleep(program) ? steady + 1 : 0;
    last = now;
  }
}

// Runs the program with its standard output stalled and sends it `signal` once it is stuck on a
// write. A program still running 15 s after the signal is killed, so a fault here fails the test
// rather than hanging it.
ProgramResult RunStalledAndSignal(const std::vector<std::string>& args, const StalledOutput& output,
                                  int signal) {
  int pids[2];
  EXPECT_EQ(::pipe2(pids, O_CLOEXEC), 0);
  ProgramOptions options;
  options.inChild = [&output, &pids] {
    ::dup2(output.writer, STDOUT_FILENO);
    const pid_t self = ::getpid();
    (void)!::write(pids[1], &self, sizeof self);
  };
  std::mutex mutex;
  std::condition_variable changed;
  bool ended = false;
  std::thread watcher([&] {
    pid_t program = 0;
    pollfd started{pids[0], POLLIN, 0};
    if (::poll(&started, 1, 10'000) != 1 || ::read(pids[0], &program, sizeof program) != sizeof program)
      return;
    WaitUntilStalled(output, program);
    ::kill(program, signal);
    std::unique_lock lock(mutex);
    if (!changed.wait_for(lock, std::chrono::seconds(15), [&] { return ended; })) ::kill(program, SIGKILL);
  });
  ProgramResult result = RunProgram(args, options);
  {
    const std::lock_guard lock(mutex);
    ended = true;
  }
  changed.notify_all();
  watcher.join();
  ::close(pids[0]);
  ::close(pids[1]);
  return result;
}

struct StallCase {
  const char* name;
  bool terminal;
  int signal;
};

class StalledOutputTest : public ::testing::TestWithParam<StallCase> {};

// The signal ends the run however the output stands: the play is saved, the stuck output is given
// up a second after the stop with one line saying so, and the run, not real time, ends with
// status 1 as its output is incomplete.
TEST_P(StalledOutputTest, ASignalStopsTheRunAndItSaves) {
  const TempDir dir;
  const fs::path save = dir / "prefs.txt";
  const StalledOutput output = GetParam().terminal ? StalledOutput::Terminal() : StalledOutput::Pipe();
  // Nearly a year of simulated time: only the signal ends it.
  const ProgramResult r = RunStalledAndSignal({"run", "--prefs", save.string(), "--seconds", "30000000"},
                                              output, GetParam().signal);
  output.Close();
  EXPECT_EQ(r.signal, 0) << "the program did not end on the signal";
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err,
            "petcare: standard output: it took no line for a second after the stop; its lines from here "
            "on are lost\n");
  EXPECT_EQ(ReadFile(save).substr(0, 16), "petcare-prefs 1\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, StalledOutputTest,
                         ::testing::Values(StallCase{"PipeInterrupt", false, SIGINT},
                                           StallCase{"PipeTerminate", false, SIGTERM},
                                           StallCase{"PipeHangUp", false, SIGHUP},
                                           StallCase{"StoppedTerminalTerminate", true, SIGTERM}),
                         [](const ::testing::TestParamInfo<StallCase>& c) {
                           return std::string(c.param.name);
                         });

// ---------------------------------------------------------------- a full output

// Each command that writes to standard output says when the write failed, and fails.
TEST(FullOutputTest, EveryCommandReportsTheFailedWriteAndFails) {
  const TempDir dir;
  const fs::path save = dir / "prefs.txt";
  WriteFile(save, kOldSave);
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--help"}, "petcare: cannot write the help: No space left on device\n"},
      {{"--version"}, "petcare: cannot write the version: No space left on device\n"},
      {{"--keys"}, "petcare: cannot write the key names: No space left on device\n"},
      {{"prefs", "--prefs", save.string()}, "petcare: cannot write the listing: No space left on device\n"},
      {{"run", "--prefs", save.string(), "--seconds", "1"},
       "petcare: standard output: No space left on device; its lines from here on are lost\n"},
  };
  ProgramOptions full;
  full.inChild = [] {
    const int fd = ::open("/dev/full", O_WRONLY);
    ::dup2(fd, STDOUT_FILENO);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    const ProgramResult r = RunProgram(c.args, full);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
  }
}

// ---------------------------------------------------------------- the end of year 9999

// The clock passes 9999-12-31 23:59:59 a minute in: it stops there with one warning, and the game
// goes on without an error each frame.
TEST(LastDateTest, TheClockStopsAtTheLastDateWithOneWarning) {
  const TempDir dir;
  const ProgramResult r =
      RunProgram({"run", "--prefs", (dir / "prefs.txt").string(), "--scene", "Game", "--clock",
                  "9999-12-31T23:59:00Z", "--seconds", "120", "--quiet", "--timestamps"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err.size() > 1000 ? r.err.substr(0, 1000) + "..." : r.err,
            "[60.000] warning: the game's clock has reached 9999-12-31 23:59:59, the last date it can hold, "
            "and stays there\n");
}

// ---------------------------------------------------------------- saves that cannot be used

// Runs the program as an ordinary user: as root it takes the identity of `nobody`, whom the
// permission bits stop as they stop any user.
constexpr uid_t kNobody = 65534;

ProgramOptions AsOrdinaryUser() {
  ProgramOptions options;
  if (::geteuid() != 0) return options;
  options.inChild = [] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(126);
  };
  return options;
}

// A save the program cannot read would be lost by the save at the end: it is refused before
// anything is played, and kept as it is.
TEST(UnusableSaveTest, ASaveThatCannotBeReadIsRefusedBeforeAnythingIsPlayed) {
  const TempDir dir;
  const fs::path save = dir / "prefs.txt";
  WriteFile(save, kOldSave);
  fs::permissions(save, fs::perms::owner_write);
  if (::geteuid() == 0) {
    const fs::path probe = dir / "probe.txt";
    WriteFile(probe, "petcare-prefs 1\n");
    for (const fs::path& path : {dir.path(), save, probe})
      ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    if (RunProgram({"prefs", "--prefs", probe.string()}, AsOrdinaryUser()).status != 0)
      GTEST_SKIP() << "nobody cannot run the built program on a save in the test directory here";
  }
  const ProgramResult r = RunProgram({"run", "--prefs", save.string(), "--seconds", "5"}, AsOrdinaryUser());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "error: cannot read the save file " + save.string() + ": Permission denied\npetcare: " +
                       save.string() + " is kept as it is, and nothing is played\n");
  EXPECT_EQ(r.out, "");
  fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadFile(save), kOldSave);
}

// A directory at PATH.tmp, where the save is written before it replaces PATH, is found before
// anything is played; one that appears during the run fails the save at the end, which says so
// and keeps the old save whole.
TEST(UnusableSaveTest, ADirectoryAtTheTemporaryPathIsFoundFirstAndAFailedSaveKeepsTheOldOne) {
  const TempDir dir;
  const fs::path save = dir / "prefs.txt";
  const fs::path temporary = dir / "prefs.txt.tmp";
  WriteFile(save, kOldSave);
  fs::create_directory(temporary);
  const ProgramResult refused = RunProgram({"run", "--prefs", save.string(), "--seconds", "5"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "petcare: " + temporary.string() + ", where the save is written first, is a directory\n");
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(ReadFile(save), kOldSave);

  fs::remove(temporary);
  RunningProgram running({"run", "--prefs", save.string()});  // real time, until stopped
  ASSERT_TRUE(running.WaitForOutput("scene loaded: Loading", 10.0));
  fs::create_directory(temporary);
  running.Signal(SIGTERM);
  const ProgramResult failed = running.Finish();
  EXPECT_EQ(failed.signal, 0);
  EXPECT_EQ(failed.status, 1);
  EXPECT_THAT(failed.err, HasSubstr("error: cannot write the save file " + save.string() +
                                    ": cannot remove the old " + temporary.string() + ": Is a directory\n"));
  EXPECT_EQ(ReadFile(save), kOldSave);
}

}  // namespace
}  // namespace app
