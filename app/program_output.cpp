#include "app/program_output.h"

#include <fmt/format.h>

#include <string>

namespace app {

bool OutputStream::WriteLine(std::string_view line) {
  if (failed_) return false;
  std::string text(line);
  text += '\n';  // one write, so lines from other threads never interleave within it
  const bool ok =
      std::fwrite(text.data(), 1, text.size(), stream_) == text.size() && std::fflush(stream_) == 0;
  if (!ok) {
    failed_ = true;
    std::clearerr(stream_);
  }
  return ok;
}

ProgramOutput::ProgramOutput(bool quiet) : quiet_(quiet), previous_(engine::SetLogSink(this)) {}

ProgramOutput::~ProgramOutput() { engine::SetLogSink(previous_); }

void ProgramOutput::Write(const engine::LogEntry& entry) {
  if (entry.level == engine::LogLevel::Info) {
    if (!quiet_) out_.WriteLine(fmt::format("info: {}", entry.message));
    return;
  }
  err_.WriteLine(fmt::format("{}: {}", engine::LogLevelName(entry.level), entry.message));
}

void ProgramOutput::Screen(std::string_view line) {
  if (!quiet_) out_.WriteLine(line);
}

void ProgramOutput::Print(std::string_view line) { out_.WriteLine(line); }

}  // namespace app
