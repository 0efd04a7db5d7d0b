// The program as a player and a script author meet it: the built `petcare` is run with its
// command line, scripts and saves, and judged by what it prints, its exit status and its save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::testing_prefs::ReadFile;
using engine::testing_prefs::TempDir;
using engine::testing_prefs::WriteFile;
using namespace std::string_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramOptions;
using testing::ProgramResult;
using testing::RunningProgram;
using testing::RunProgram;

// The loading screen has handed over to the menu by 7 s of play.
constexpr const char* kMenuSeconds = "7";

// Each test gets its own directory and a save path inside it, so no test meets the save or the
// lock file of another.
class ProgramTest : public ::testing::Test {
 protected:
  // Puts the command and the save in front: {"--seconds", "10"} becomes run --prefs <save>
  // --seconds 10. Tests that need another save or another command build their list themselves.
  std::vector<std::string> Run(std::vector<std::string> args) const {
    args.insert(args.begin(), {"run", "--prefs", save_.string()});
    return args;
  }
  // The default name gives the same path at each call, so a test that needs two scripts at once
  // has to name them.
  fs::path Script(const std::string& text, const std::string& name = "script.txt") const {
    const fs::path path = dir_ / name;
    WriteFile(path, text);
    return path;
  }

  TempDir dir_;
  // Built from dir_, so it must stay declared after it. Only the path is made here: the file is
  // absent until a test or the program writes it.
  fs::path save_ = dir_ / "prefs.txt";
};

TEST_F(ProgramTest, AFreshRunShowsTheLoadingTheMenuAndWhatItsScreenShows) {
  const ProgramResult r = RunProgram(Run({"--seconds", "10"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_THAT(r.out, HasSubstr("info: scene loaded: Loading\n"));
  EXPECT_THAT(r.out, HasSubstr("screen: LoadingProgressLabel: \"100%\"\n"));
  EXPECT_THAT(r.out, HasSubstr("info: scene loaded: Menu\n"));
  EXPECT_THAT(r.out, HasSubstr("screen: panel MainPanel opened\n"));
  EXPECT_THAT(r.out, HasSubstr("screen: CoinsText: \"0\"\n"));
  EXPECT_THAT(r.out, HasSubstr("screen: button PlayButton clickable\n"));
  // The header is 16 bytes long, the newline included.
  EXPECT_EQ(ReadFile(save_).substr(0, 16), "petcare-prefs 1\n");
}

TEST_F(ProgramTest, QuietShowsNeitherTheLogNorTheScreen) {
  // Eight seconds reach past the loading screen, so there would be scene and menu lines to print
  // without --quiet.
  const ProgramResult r = RunProgram(Run({"--seconds", "8", "--quiet"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

TEST_F(ProgramTest, AScriptWalksTheMenuToTheGameAndTheGuestArrives) {
  const fs::path script = Script(
      "wait 7            # the loading screen hands over to the menu\n"
      "click PlayButton\n"
      "wait 12\n"
      "click InfoCloseButton  # the information popup covers the game until it is closed\n"
      "wait 1\n");
  const ProgramResult r = RunProgram(Run({"--script", script.string(), "--seed", "3", "--list-buttons"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("info: scene loaded: Game\n"));
  EXPECT_THAT(r.out, HasSubstr("screen: button PlayButton gone\n"));
  // The text is cut before the guest, so the check does not depend on which one arrives.
  EXPECT_THAT(r.out, HasSubstr("screen: HintText: \"Here comes "));
  EXPECT_THAT(r.out, HasSubstr("buttons:\n"));
  EXPECT_THAT(r.out, HasSubstr("  click HintNextButton\n"));
}

// Whether PlayButton is listed at the end tells how long the run lasted, as the menu needs 7 s:
// the first two cases play 7 s and reach it, the third stops after 1 s and must not.
TEST_F(ProgramTest, TheTrailingWaitIsPlayedOutAndSecondsIsTheRunsLength) {
  struct Case {
    std::string script;
    std::vector<std::string> extra;
    bool reachesMenu;
  };
  const Case cases[] = {
      {"wait 7\n", {}, true},                           // the run lasts the script's 7 s
      {"wait 1\n", {"--seconds", kMenuSeconds}, true},  // the script ends first, the run goes on
      {"wait 100\n", {"--seconds", "1"}, false},        // the script is cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::vector<std::string> args = {"--script", Script(c.script).string(), "--list-buttons"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const ProgramResult r = RunProgram(Run(args));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("  click PlayButton\n") != std::string::npos, c.reachesMenu) << r.out;
  }
}

TEST_F(ProgramTest, AClickThatCannotActWarnsOnStandardErrorAndEndsWithStatusOne) {
  // The name holds a raw escape byte, which would act on a terminal if printed as it is; the
  // warning must show it as the four characters \x1B. Both clicks fail and the wait does not,
  // hence the count of 2.
  const fs::path script = Script(std::string("click Nowhere\x1b[2J\nclick Play\nwait 0.1\n"));
  const ProgramResult r = RunProgram(Run({"--script", script.string()}));
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("warning: click: no active object is named 'Nowhere\\x1B[2J'\n"));
  EXPECT_THAT(r.err, HasSubstr("petcare: 2 input-script commands could not act\n"));
  EXPECT_THAT(r.out, Not(HasSubstr("warning")));
  EXPECT_TRUE(fs::exists(save_));  // the run went on and saved
}

TEST_F(ProgramTest, ScriptsComeFromStandardInputAndAFifoIsRefusedAtOnce) {
  ProgramOptions input;
  input.input = "wait 0.5\n";
  EXPECT_EQ(RunProgram(Run({"--script", "-", "--quiet"}), input).status, 0);

  // Nobody writes to this fifo, so a plain open for reading would block, and RunProgram has no
  // time limit to end the test.
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const ProgramResult r = RunProgram(Run({"--script", fifo.string()}));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, fifo.string() + ": cannot read the input script: not a regular file\n");
}

TEST_F(ProgramTest, ARunTooLongForTheFrameCountIsRefused) {
  // 31536000 s at 1000 frames a second are 31,536,000,000 frames, far over the limit of
  // 2147483646.
  const ProgramResult r = RunProgram(Run({"--seconds", "31536000", "--fps", "1000"}));
  EXPECT_EQ(r.status, 2);
  EXPECT_THAT(r.err, HasSubstr("takes more than 2147483646 frames"));
  // The waits have to be added up to be refused: at 60 frames a second, one year is 1,892,160,000
  // frames and would fit, while two are 3,784,320,000.
  const fs::path script = Script("wait 31536000\nwait 31536000\n");  // two years of waits
  EXPECT_EQ(RunProgram(Run({"--script", script.string()})).status, 2);
  // Refused runs stop before they play, so no save appears.
  EXPECT_FALSE(fs::exists(save_));
}

TEST_F(ProgramTest, ScriptErrorsAreBoundedAndEscaped) {
  // The length of 9 is given because the text holds a zero byte, at which the string would
  // otherwise end after "bad".
  std::string text = std::string("bad\0word\n", 9);
  for (int i = 0; i < 30; ++i) text += "jump\n";
  const ProgramResult r = RunProgram(Run({"--script", Script(text).string()}));
  EXPECT_EQ(r.status, 2);
  const std::string name = (dir_ / "script.txt").string();
  EXPECT_THAT(r.err, HasSubstr(name + ":1: unknown command 'bad\\x00word'\n"));
  // The script has 31 bad lines, 1 with the zero byte and 30 jumps. The first 20 are reported one
  // by one and the other 11 in a closing line, which makes 21 lines in all.
  EXPECT_THAT(r.err, HasSubstr(name + ": and 11 more\n"));
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 21);
  EXPECT_FALSE(fs::exists(save_));
}

TEST_F(ProgramTest, ASaveThatCannotBeWrittenIsFoundBeforeAnythingIsPlayed) {
  fs::create_directory(dir_ / "a-directory");
  WriteFile(dir_ / "a-file", "");
  WriteFile(dir_ / "read-only.txt", "petcare-prefs 1\nint\tCoins\t5\n");
  fs::permissions(dir_ / "read-only.txt", fs::perms::owner_read);
  const struct {
    fs::path path;
    std::string message;
  } cases[] = {
      {dir_ / "a-directory", (dir_ / "a-directory").string() + " is a directory"},
      {dir_ / "a-file" / "prefs.txt",
       (dir_ / "a-file" / "prefs.txt").string() + " lies under a file, not a directory"},
      {dir_ / "read-only.txt", (dir_ / "read-only.txt").string() + " is read-only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const ProgramResult r = RunProgram({"run", "--prefs", c.path.string(), "--seconds", "5"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "petcare: " + c.message + "\n");
    // Not even the first scene line is printed, which shows that the check comes before play.
    EXPECT_EQ(r.out, "");
  }
  // The refused run must leave the existing save as it was.
  EXPECT_EQ(ReadFile(dir_ / "read-only.txt"), "petcare-prefs 1\nint\tCoins\t5\n");
}

TEST_F(ProgramTest, ASecondProgramOnOneSaveIsRefusedAndHangUpStopsAndSaves) {
  RunningProgram first(Run({}));  // real time, until stopped
  // The second program may start only once the first is under way; started earlier, it could take
  // the save first and the roles would be swapped.
  ASSERT_TRUE(first.WaitForOutput("scene loaded: Loading", 10.0));

  const ProgramResult second = RunProgram(Run({"--seconds", "1"}));
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.err, "petcare: " + save_.string() + " is in use by another petcare\n");
  EXPECT_EQ(second.out, "");

  first.Signal(SIGHUP);
  const ProgramResult r = first.Finish();
  // No killing signal and status 0 mean that the program caught the hang-up and ended by itself;
  // the default action of SIGHUP would have killed it before it saved.
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(save_).substr(0, 16), "petcare-prefs 1\n");
  EXPECT_EQ(RunProgram(Run({"--seconds", "0.1", "--quiet"})).status, 0);  // free again
}

// The lost output is said once on standard error; the run goes on and saves, and fails at the
// end, as its output is incomplete.
TEST_F(ProgramTest, AClosedOutputPipeIsReportedOnceAndDoesNotStopTheSave) {
  ProgramOptions closed;
  closed.closeOutput = true;
  const ProgramResult r = RunProgram(Run({"--seconds", "8"}), closed);
  // Start gives the child the default action for SIGPIPE, which is to kill it, so a signal of 0
  // shows that the program deals with the broken pipe itself.
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 1) << r.err;
  // The whole text is compared, so a second report of the lost output would fail here.
  EXPECT_EQ(r.err, "petcare: standard output: Broken pipe; its lines from here on are lost\n");
  EXPECT_TRUE(fs::exists(save_));
}

// A launcher may start the program with standard descriptors closed. Its own files never take
// their numbers: the lock file stays empty and the save is the one a run with them open writes; a
// closed standard output is reported like a lost one, and the run fails as its output is lost.
TEST_F(ProgramTest, ClosedStandardDescriptorsAreNeverTheProgramsFiles) {
  const std::vector<std::string> args{"--scene", "Game", "--seconds", "3",
                                      "--seed",  "1",    "--clock",   "2026-01-01T08:00:00Z"};
  // This run has its streams open and otherwise takes the same arguments as the cases below; the
  // fixed seed and clock are what make the saves comparable byte for byte.
  const fs::path reference = dir_ / "reference.txt";
  ASSERT_EQ(RunProgram({"run", "--prefs", reference.string(), "--scene", "Game", "--seconds", "3", "--seed",
                        "1", "--clock", "2026-01-01T08:00:00Z"})
                .status,
            0);
  struct Case {
    std::string what;
    std::vector<int> closed;
    std::string err;
  };
  const std::vector<Case> cases{
      {"output",
       {STDOUT_FILENO},
       "petcare: standard output: Bad file descriptor; its lines from here on are lost\n"},
      {"output and error", {STDOUT_FILENO, STDERR_FILENO}, ""},
      {"all three", {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a later case would load the save of the one before it and could not match the
    // reference, which began without a save.
    fs::remove(save_);
    ProgramOptions options;
    // The descriptors are closed after Start has put the pipes on them and before exec, so the
    // program begins with those numbers free. An open takes the lowest free number, so its first
    // file could become descriptor 1 and receive the printed lines.
    options.inChild = [&c] {
      for (const int fd : c.closed) ::close(fd);
    };
    const ProgramResult r = RunProgram(Run(args), options);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    // Output lines in the lock file would mean that it had taken the number of a standard stream.
    EXPECT_EQ(ReadFile(save_.string() + ".lock"), "");
    EXPECT_EQ(ReadFile(save_), ReadFile(reference));
  }
}

TEST_F(ProgramTest, AFileSizeLimitIsAReportedWriteFailure) {
  ProgramOptions limited;
  limited.inChild = [] {
    // The header alone needs 16 bytes, so the save cannot be written whole.
    const rlimit limit{8, 8};  // bytes: less than the save's header
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
  const ProgramResult r = RunProgram(Run({"--seconds", "1", "--quiet"}), limited);
  // Going over the limit raises SIGXFSZ, which kills by default; the program has to survive it to
  // see the write fail and report it.
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("error: cannot write the save file " + save_.string() + ": File too large"));
}

TEST_F(ProgramTest, SavesOfOtherToolsAndSavesWithBadLines) {
  // CRLF line ends and no final newline are read as they are.
  WriteFile(save_, "petcare-prefs 1\r\nint\tCoins\t40\r\nstring\tName\tBo");
  ProgramResult listed = RunProgram({"prefs", "--prefs", save_.string()});
  EXPECT_EQ(listed.status, 0) << listed.err;
  // The listing puts the name before the type, while the file has the type first.
  EXPECT_EQ(listed.out, "Coins\tint\t40\nName\tstring\tBo\n");

  // `prefs` reports bad lines, lists the good ones, and moves nothing.
  const std::string damaged = "petcare-prefs 1\nint\tCoins\t40\nint\tLevel\tx\nstring\tN\ta\0b\n"s;
  WriteFile(save_, damaged);
  listed = RunProgram({"prefs", "--prefs", save_.string()});
  EXPECT_EQ(listed.status, 1);
  EXPECT_EQ(listed.out, "Coins\tint\t40\nN\tstring\ta\\x00b\n");
  EXPECT_EQ(listed.err, "petcare: " + save_.string() + ":3: bad int value 'x'\n");
  EXPECT_EQ(ReadFile(save_), damaged);
  EXPECT_FALSE(fs::exists(save_.string() + ".corrupt"));

  // A run keeps the good values and the original as PATH.corrupt; it goes on and saves, and the
  // error it logged makes it fail at the end.
  const ProgramResult r = RunProgram(Run({"--seconds", "0.1"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("error: " + save_.string() + ":3: bad int value 'x'\n"));
  EXPECT_THAT(r.err, HasSubstr("petcare: 2 errors were logged\n"));
  // The copy holds the original bytes, the bad line included, so nothing of the damaged save is
  // lost when the run writes its own.
  EXPECT_EQ(ReadFile(save_.string() + ".corrupt"), damaged);
  listed = RunProgram({"prefs", "--prefs", save_.string()});
  // The rewritten save has no bad line left, so the same command that failed above now succeeds,
  // with Coins kept and Level dropped.
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_THAT(listed.out, HasSubstr("Coins\tint\t40\n"));
  EXPECT_THAT(listed.out, Not(HasSubstr("Level")));
}

TEST_F(ProgramTest, ASaveBehindALinkIsUpdatedWhereItLies) {
  fs::create_directory(dir_ / "real");
  WriteFile(dir_ / "real" / "prefs.txt", "petcare-prefs 1\nint\tCoins\t40\n");
  // A relative link target is resolved from the directory of the link, so it leads to the file in
  // dir_.
  fs::create_symlink("real/prefs.txt", save_);
  const ProgramResult r = RunProgram(Run({"--seconds", "0.1"}));
  EXPECT_EQ(r.status, 0) << r.err;
  // A save that replaced the path itself would leave a plain file here and the old values behind
  // the link.
  EXPECT_TRUE(fs::is_symlink(save_));
  EXPECT_THAT(ReadFile(dir_ / "real" / "prefs.txt"), HasSubstr("int\tCoins\t40\n"));
}

TEST_F(ProgramTest, SameScriptSeedClockAndSaveGiveTheSameLogAndSave) {
  const fs::path script = Script("wait 7\nclick PlayButton\nwait 20\nclick DailyRewardClaimButton\nwait 3\n");
  // Joins output, errors and save, so that one comparison covers all three. The two runs use
  // different save paths, so a line that named its save would make them differ.
  const auto play = [&](const fs::path& save) {
    const ProgramResult r = RunProgram({"run", "--prefs", save.string(), "--script", script.string(),
                                        "--seed", "11", "--clock", "2026-06-01T08:00:00Z"});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out + r.err + ReadFile(save);
  };
  const std::string first = play(dir_ / "a.txt");
  // Without this check the two runs could agree although the claim never happened in either.
  EXPECT_THAT(first, HasSubstr("NextRewardTime"));  // the claim wrote its time
  EXPECT_EQ(play(dir_ / "b.txt"), first);
}

TEST_F(ProgramTest, TheWallClockFollowsSimulatedTime) {
  // After a claim the reward counts down from six hours; two simulated minutes later it shows
  // 05:57, though the run takes far less than that.
  const fs::path script = Script(
      "wait 7\nclick PlayButton\nwait 20\n"
      "click DailyRewardClaimButton\nwait 1\nclick DailyRewardGift\nwait 3\nclick DailyRewardCloseButton\n"
      "wait 120\n");
  const ProgramResult r = RunProgram(Run({"--script", script.string(), "--seed", "2"}));
  EXPECT_EQ(r.status, 0) << r.err;
  // The text stops before the last digit, so any time from 05:59:50 to 05:59:59 matches. The waits
  // of 1 s and 3 s after the claim bring the countdown to about 05:59:56, and 120 s more to about
  // 05:57:56.
  const auto shown = r.out.find("screen: DailyRewardCountdown: \"05:59:5");
  ASSERT_NE(shown, std::string::npos) << r.out;
  // Searching on from the first match makes sure that the lower time came later.
  EXPECT_NE(r.out.find("screen: DailyRewardCountdown: \"05:57:5", shown), std::string::npos);
}

TEST_F(ProgramTest, TheTouchDemonstrationScenesSayTheyLoaded) {
  // The list holds character pointers; taking each as a std::string is what lets the expected line
  // below be joined with +.
  for (const std::string scene : {"TouchDemoMenu", "TouchPhysicsDemo", "TouchManipulateDemo", "TouchPairDemo",
                                  "TouchLayerDemo", "StrokeGestureDemo", "JoystickDemo"}) {
    const ProgramResult r = RunProgram(Run({"--scene", scene, "--seconds", "0.1"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("info: scene loaded: " + scene + "\n"));
  }
}

}  // namespace
}  // namespace app
