#pragma once
// Where the program's lines go: the log's info lines and the screen's lines to standard output,
// warnings and errors to standard error, each line flushed as it is written. `--quiet` keeps only
// warnings and errors. A write that fails (a closed pipe, a full disk) ends the output to that
// stream for the rest of the run; the game goes on and still saves.

#include <cstdio>
#include <string_view>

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
  explicit ProgramOutput(bool quiet);
  ~ProgramOutput() override;
  ProgramOutput(const ProgramOutput&) = delete;
  ProgramOutput& operator=(const ProgramOutput&) = delete;

  void Write(const engine::LogEntry& entry) override;
  // A line of the screen display (already prefixed "screen: ").
  void Screen(std::string_view line);
  // A line of the program's own to standard output, shown even when quiet (the button listing).
  void Print(std::string_view line);

 private:
  bool quiet_;
  OutputStream out_{stdout};
  OutputStream err_{stderr};
  engine::LogSink* previous_;
};

}  // namespace app
