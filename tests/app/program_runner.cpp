/*
 * Runs the petcare program as a child process with its standard streams on pipes. RunProgram does
 * it in one call: Start, write the input, Drain, Reap; RunningProgram spreads the same steps over
 * its lifetime and keeps what it has read until Finish. The pipes are drained before the child is
 * waited for, since a child blocked on a full pipe would never exit. A descriptor of -1 stands for
 * a stream that is closed.
 */
#include "tests/app/program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#ifndef PETCARE_PROGRAM
#error "PETCARE_PROGRAM names the program under test"
#endif

namespace app::testing {
namespace {

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int fds[2];
    // Close-on-exec keeps pipe ends out of other children started at the same time; one that held
    // a write end would delay the end of the stream. The dup2 copies in Start do not carry the
    // flag.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    read = fds[0];
    write = fds[1];
  }
};

// Starts the program with its three standard streams on pipes; the parent's ends are returned.
pid_t Start(const std::vector<std::string>& args, const ProgramOptions& options, int& in, int& out,
            int& err) {
  Pipe input, output, error;
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(input.read, STDIN_FILENO);
    ::dup2(output.write, STDOUT_FILENO);
    ::dup2(error.write, STDERR_FILENO);
    ::signal(SIGPIPE, SIG_DFL);
    // Runs once the streams are in place, so it can close them again or set limits that last
    // through exec.
    if (options.inChild) options.inChild();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(PETCARE_PROGRAM));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(PETCARE_PROGRAM, argv.data());
    ::_exit(127);
  }
  ::close(input.read);
  ::close(output.write);
  ::close(error.write);
  in = input.write;
  out = output.read;
  err = error.read;
  if (options.closeOutput) {
    ::close(out);
    out = -1;
  }
  return pid;
}

// Reads what is there on `fd` into `text`; false at the end of the stream.
bool ReadSome(int fd, std::string& text) {
  char buffer[65536];
  const ssize_t got = ::read(fd, buffer, sizeof buffer);
  if (got > 0) text.append(buffer, static_cast<std::size_t>(got));
  return got > 0 || (got < 0 && errno == EINTR);
}

// Reads both streams to their ends.
void Drain(int& out, int& err, std::string& outText, std::string& errText) {
  while (out >= 0 || err >= 0) {
    // poll skips a negative descriptor and reports no events for it, so a stream that has ended
    // needs no case of its own.
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      int& fd = i == 0 ? out : err;
      if (fd >= 0 && fds[i].revents != 0 && !ReadSome(fd, i == 0 ? outText : errText)) {
        ::close(fd);
        fd = -1;
      }
    }
  }
}

void Reap(pid_t pid, ProgramResult& result) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Just one of the two applies: an exit with 1 gives status 1 and signal 0, a SIGKILL gives
  // status -1 and signal 9.
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& args, const ProgramOptions& options) {
  int in = -1, out = -1, err = -1;
  const pid_t pid = Start(args, options, in, out, err);
  // The program reads its script from standard input before anything else, so writing it all
  // first cannot block on a full output pipe.
  const auto ignored = ::signal(SIGPIPE, SIG_IGN);
  // A write may take only part of the input; with SIGPIPE ignored, a child that has stopped
  // reading makes it fail and the rest is dropped.
  for (std::size_t done = 0; done < options.input.size();) {
    const ssize_t wrote = ::write(in, options.input.data() + done, options.input.size() - done);
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  ::signal(SIGPIPE, ignored);
  ::close(in);
  ProgramResult result;
  Drain(out, err, result.out, result.err);
  Reap(pid, result);
  return result;
}

RunningProgram::RunningProgram(const std::vector<std::string>& args) {
  int in = -1;
  pid_ = Start(args, {}, in, out_, err_);
  ::close(in);
}

RunningProgram::~RunningProgram() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    (void)Finish();
  }
}

// Searches the output kept so far, so text that came before the call counts. The end of the stream
// also gives false. Standard error is left in its pipe until Finish.
bool RunningProgram::WaitForOutput(const std::string& text, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (outText_.find(text) == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{out_, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(left.count())) > 0 && !ReadSome(out_, outText_)) return false;
  }
  return true;
}

void RunningProgram::Signal(int signal) const { ::kill(pid_, signal); }

ProgramResult RunningProgram::Finish() {
  ProgramResult result;
  result.out = std::move(outText_);
  Drain(out_, err_, result.out, result.err);
  Reap(pid_, result);
  // Tells the destructor that there is no child left to kill.
  pid_ = -1;
  return result;
}

}  // namespace app::testing
