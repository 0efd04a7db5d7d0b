#pragma once
// Runs the built `petcare` program for the program's tests: arguments, optional standard input,
// and what it wrote to standard output and standard error with its exit status.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace app::testing {

struct ProgramResult {
  int status = -1;  // the exit status; -1 when the program was killed by a signal
  int signal = 0;   // the signal that killed it, else 0
  std::string out;  // standard output
  std::string err;  // standard error
};

struct ProgramOptions {
  std::string input;              // written to standard input, then closed
  std::function<void()> inChild;  // runs in the child before exec (limits, signals)
  bool closeOutput = false;       // standard output is a pipe nobody reads (closed at once)
};

// Runs the program to its end.
[[nodiscard]] ProgramResult RunProgram(const std::vector<std::string>& args,
                                       const ProgramOptions& options = {});

// A program left running: its output is read as it comes.
class RunningProgram {
 public:
  explicit RunningProgram(const std::vector<std::string>& args);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // Reads standard output until it holds `text` (true) or `seconds` pass (false).
  bool WaitForOutput(const std::string& text, double seconds);
  void Signal(int signal) const;
  // Waits for the end and returns everything it wrote.
  ProgramResult Finish();

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string outText_;
};

}  // namespace app::testing
