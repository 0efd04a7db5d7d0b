#pragma once
// Where the program's lines go: the log's info lines and the screen's lines to standard output,
// warnings and errors to standard error, each line flushed as it is written. `--quiet` keeps only
// warnings and errors. Runs of repeated lines are folded on each stream (line_folder.h); with
// timestamps each line starts with the simulated time it was written at, "[12.350] ". A write that
// fails (a closed pipe, a full disk) ends the output to that stream for the rest of the run; the
// game goes on and still saves. When standard output fails, one line on standard error says why.
// The error lines logged are counted, written or not, so the run can end with a failure status
// when any was logged.

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "app/line_folder.h"
#include "platform/runtime/log.h"

namespace app {

// Writes one line and its newline to `stream` while the stream still takes them; false once a
// write to it has failed. `failure()` is why the first failed write failed (empty before).
class OutputStream {
 public:
  explicit OutputStream(std::FILE* stream) : stream_(stream) {}
  bool WriteLine(std::string_view line);
  [[nodiscard]] bool failed() const noexcept { return failed_; }
  [[nodiscard]] const std::string& failure() const noexcept { return failure_; }

 private:
  std::FILE* stream_;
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
  OutputStream out_{stdout};
  OutputStream err_{stderr};
  LineFolder outFolder_;
  LineFolder errFolder_;
  std::mutex mutex_;  // log lines may come from worker threads, screen lines from the main one
  engine::LogSink* previous_;
};

}  // namespace app
