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

ProgramOutput::ProgramOutput(bool quiet, bool timestamps)
    : quiet_(quiet), timestamps_(timestamps), previous_(engine::SetLogSink(this)) {}

ProgramOutput::~ProgramOutput() {
  engine::SetLogSink(previous_);
  Flush();
}

void ProgramOutput::Folded(OutputStream& stream, LineFolder& folder, std::string_view line) {
  const std::lock_guard lock(mutex_);
  const std::string stamp = timestamps_ ? fmt::format("[{:.3f}] ", seconds_) : std::string();
  folder.Add(line, seconds_, stamp, [&stream](std::string_view text) { stream.WriteLine(text); });
}

void ProgramOutput::Write(const engine::LogEntry& entry) {
  if (entry.level == engine::LogLevel::Info) {
    if (!quiet_) Folded(out_, outFolder_, fmt::format("info: {}", entry.message));
    return;
  }
  Folded(err_, errFolder_, fmt::format("{}: {}", engine::LogLevelName(entry.level), entry.message));
}

void ProgramOutput::Screen(std::string_view line) {
  if (!quiet_) Folded(out_, outFolder_, line);
}

void ProgramOutput::Print(std::string_view line) {
  Flush();
  const std::lock_guard lock(mutex_);
  out_.WriteLine(line);
}

void ProgramOutput::Flush() {
  const std::lock_guard lock(mutex_);
  outFolder_.Flush([this](std::string_view text) { out_.WriteLine(text); });
  errFolder_.Flush([this](std::string_view text) { err_.WriteLine(text); });
}

}  // namespace app
