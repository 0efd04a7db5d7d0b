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

ProgramOutput::ProgramOutput(bool quiet, bool timestamps)
    : quiet_(quiet), timestamps_(timestamps), previous_(engine::SetLogSink(this)) {}

ProgramOutput::~ProgramOutput() {
  engine::SetLogSink(previous_);
  Flush();
}

void ProgramOutput::Folded(LineFolder& folder, std::string_view line, bool toStandardOutput) {
  const std::lock_guard lock(mutex_);
  const std::string stamp = timestamps_ ? fmt::format("[{:.3f}] ", seconds_) : std::string();
  folder.Add(line, seconds_, stamp, [this, toStandardOutput](std::string_view text) {
    if (toStandardOutput) {
      ToStandardOutput(text);
    } else {
      err_.WriteLine(text);
    }
  });
}

void ProgramOutput::Write(const engine::LogEntry& entry) {
  if (entry.level == engine::LogLevel::Info) {
    if (!quiet_) Folded(outFolder_, fmt::format("info: {}", entry.message), true);
    return;
  }
  if (entry.level == engine::LogLevel::Error) ++errors_;
  Folded(errFolder_, fmt::format("{}: {}", engine::LogLevelName(entry.level), entry.message), false);
}

void ProgramOutput::Screen(std::string_view line) {
  if (!quiet_) Folded(outFolder_, line, true);
}

void ProgramOutput::Print(std::string_view line) {
  Flush();
  const std::lock_guard lock(mutex_);
  ToStandardOutput(line);
}

void ProgramOutput::Flush() {
  const std::lock_guard lock(mutex_);
  outFolder_.Flush([this](std::string_view text) { ToStandardOutput(text); });
  errFolder_.Flush([this](std::string_view text) { err_.WriteLine(text); });
}

void ProgramOutput::ToStandardOutput(std::string_view line) {
  if (out_.WriteLine(line) || outputLost_.exchange(true)) return;
  err_.WriteLine(
      fmt::format("petcare: standard output: {}; its lines from here on are lost", out_.failure()));
}

}  // namespace app
