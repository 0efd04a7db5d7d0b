#pragma once
// Where the program's lines go: the log's info lines and the screen's lines to standard output,
// warnings and errors to standard error, each line flushed as it is written. `--quiet` keeps only
// warnings and errors. Runs of repeated lines are folded on each stream (line_folder.h); with
// timestamps each line starts with the simulated time it was written at, "[12.350] ". A write that
// fails (a closed pipe, a full disk) ends the output to that stream for the rest of the run; the
// game goes on and still saves. When standard output fails, one line on standard error says why.
// A write waits while its reader takes nothing (a full pipe, a terminal stopped with Ctrl-S) until
// a stop signal comes (stop_signal.h); from then on a stream that takes no line for a second is
// given up like a failed one, so that a stalled reader never keeps a stopped run from ending.
// The error lines logged are counted, written or not, so the run can end with a failure status
// when any was logged.

#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

#include "app/line_folder.h"
#include "platform/runtime/log.h"

namespace app {

// Writes one line and its newline to the descriptor `fd` while it still takes them; false once a
// write to it has failed. `failure()` is why the first failed write failed (empty before).
class OutputStream {
 public:
  explicit OutputStream(int fd) : fd_(fd) {}
  bool WriteLine(std::string_view line);
  [[nodiscard]] bool failed() const noexcept { return failed_; }
  [[nodiscard]] const std::string& failure() const noexcept { return failure_; }

 private:
  // Empty when `fd_` takes a write now, else why it will take none.
  [[nodiscard]] std::string AwaitWritable() const;
  bool Fail(std::string failure);

  int fd_;
  bool failed_ = false;
  std::string failure_;
};

class ProgramOutput final : public engine::LogSink {
 public:
  ProgramOutput(bool quiet, bool timestamps);
  ~ProgramOutput() override;
  ProgramOutput(const ProgramOutput&) = delete;
  ProgramOutput& operator=(const ProgramOutput&) = delete;

  void Write(const engine::LogEntry& entry) override;
  // A line of the screen display (already prefixed "screen: ").
  void Screen(std::string_view line);
  // A line of the program's own to standard output, shown even when quiet (the button listing);
  // never folded or stamped.
  void Print(std::string_view line);
  // A message of the program's own to standard error, "petcare: MESSAGE"; never folded or stamped.
  void Report(std::string_view message);
  // The simulated time, in seconds, of the lines written from now on.
  void SetTime(double seconds) { seconds_ = seconds; }
  // Closes the folded runs (before the program's own lines, and at the end).
  void Flush();

  // How many error lines the log has had since this output was installed.
  [[nodiscard]] int errorsLogged() const noexcept { return errors_.load(); }
  // A write to standard output has failed: the lines after it are lost.
  [[nodiscard]] bool outputLost() const noexcept { return outputLost_.load(); }

 private:
  // Writes to standard output; the first failure is reported once on standard error.
  void ToStandardOutput(std::string_view line);
  void Folded(LineFolder& folder, std::string_view line, bool toStandardOutput);

  bool quiet_;
  bool timestamps_;
  double seconds_ = 0.0;
  std::atomic<int> errors_{0};
  std::atomic<bool> outputLost_{false};
  OutputStream out_{STDOUT_FILENO};
  OutputStream err_{STDERR_FILENO};
  LineFolder outFolder_;
  LineFolder errFolder_;
  std::mutex mutex_;  // log lines may come from worker threads, screen lines from the main one
  engine::LogSink* previous_;
};

}  // namespace app
