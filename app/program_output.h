#pragma once
// Where the program's lines go: the log's info lines and the screen's lines to standard output,
// warnings and errors to standard error, each line flushed as it is written. `--quiet` keeps only
// warnings and errors. Runs of repeated lines are folded on each stream (line_folder.h); with
// timestamps each line starts with the simulated time it was written at, "[12.350] ". A write that fails (a
// closed pipe, a full disk) ends the output to that stream for the rest of the run; the game goes on and
// still saves.

#include <cstdio>
#include <mutex>
#include <string_view>

#include "app/line_folder.h"
#include "platform/runtime/log.h"

namespace app {

// Writes one line and its newline to `stream` while the stream still takes them; false once a
// write to it has failed.
class OutputStream {
 public:
  explicit OutputStream(std::FILE* stream) : stream_(stream) {}
  bool WriteLine(std::string_view line);

 private:
  std::FILE* stream_;
  bool failed_ = false;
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

 private:
  void Folded(OutputStream& stream, LineFolder& folder, std::string_view line);

  bool quiet_;
  bool timestamps_;
  double seconds_ = 0.0;
  OutputStream out_{stdout};
  OutputStream err_{stderr};
  LineFolder outFolder_;
  LineFolder errFolder_;
  std::mutex mutex_;  // log lines may come from worker threads, screen lines from the main one
  engine::LogSink* previous_;
};

}  // namespace app
