#include "app/program_output.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace app {

bool OutputStream::WriteLine(std::string_view line) {
  if (failed_) return false;
  std::string text(line);
  text += '\n';  // one write, so lines from other threads never interleave within it
  errno = 0;
  const bool ok =
      std::fwrite(text.data(), 1, text.size(), stream_) == text.size() && std::fflush(stream_) == 0;
  if (!ok) {
    failed_ = true;
    failure_ = errno != 0 ? std::strerror(errno) : "the write failed";
    std::clearerr(stream_);
  }
  return ok;
}

ProgramOutput::ProgramOutput(bool quiet) : quiet_(quiet), previous_(engine::SetLogSink(this)) {}

ProgramOutput::~ProgramOutput() { engine::SetLogSink(previous_); }

void ProgramOutput::Write(const engine::LogEntry& entry) {
  if (entry.level == engine::LogLevel::Info) {
    if (!quiet_) ToStandardOutput(fmt::format("info: {}", entry.message));
    return;
  }
  if (entry.level == engine::LogLevel::Error) ++errors_;
  err_.WriteLine(fmt::format("{}: {}", engine::LogLevelName(entry.level), entry.message));
}

void ProgramOutput::Screen(std::string_view line) {
  if (!quiet_) ToStandardOutput(line);
}

void ProgramOutput::Print(std::string_view line) { ToStandardOutput(line); }

void ProgramOutput::ToStandardOutput(std::string_view line) {
  if (out_.WriteLine(line) || outputLost_.exchange(true)) return;
  err_.WriteLine(
      fmt::format("petcare: standard output: {}; its lines from here on are lost", out_.failure()));
}

}  // namespace app
