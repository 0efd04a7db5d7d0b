/*
 * Carries log entries and screen lines through one folder per stream to standard output or
 * standard error. Write and Screen go through Folded; Print and Report close the held runs first
 * and then write directly. One mutex covers the folders and both streams, so helpers called under
 * it must not lock it again.
 */
#include "app/program_output.h"

#include <fmt/format.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "app/stop_signal.h"

namespace app {
namespace {

// How long a stream may take no line once a stop has come before it is given up.
constexpr int kStopGraceMilliseconds = 1000;

}  // namespace

bool OutputStream::WriteLine(std::string_view line) {
  if (failed_) return false;
  std::string text(line);
  text += '\n';
  std::string_view rest = text;
  while (!rest.empty()) {
    if (std::string why = AwaitWritable(); !why.empty()) return Fail(std::move(why));
    // At most PIPE_BUF bytes a write: a pipe found writable takes them whole, at once, and lines
    // from other threads never interleave within them.
    const ssize_t wrote = ::write(fd_, rest.data(), std::min<std::size_t>(rest.size(), PIPE_BUF));
    if (wrote < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return Fail(std::strerror(errno));
    }
    rest.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

std::string OutputStream::AwaitWritable() const {
  for (;;) {
    const bool stopping = StopRequested();
    pollfd fds[2] = {{fd_, POLLOUT, 0}, {StopDescriptor(), POLLIN, 0}};
    // Before a stop the wait has no limit and the stop descriptor wakes it. Afterwards only the
    // stream is polled: a stop descriptor still readable would end each poll at once, and the
    // second would never pass.
    const int ready = ::poll(fds, stopping ? 1 : 2, stopping ? kStopGraceMilliseconds : -1);
    if (ready < 0 && errno != EINTR) return std::strerror(errno);
    if (ready == 0) return "it took no line for a second after the stop";
    // Writable, or an error that the write reports; else the stop came: wait out its grace.
    if (ready > 0 && fds[0].revents != 0) return {};
  }
}

bool OutputStream::Fail(std::string failure) {
  failed_ = true;
  failure_ = std::move(failure);
  return false;
}

// previous_ is declared last, so the folders, streams and mutex exist before the sink is installed
// and another thread can log through it.
ProgramOutput::ProgramOutput(bool quiet, bool timestamps)
    : quiet_(quiet), timestamps_(timestamps), previous_(engine::SetLogSink(this)) {}

ProgramOutput::~ProgramOutput() {
  engine::SetLogSink(previous_);
  Flush();
}

void ProgramOutput::Folded(LineFolder& folder, std::string_view line, bool toStandardOutput) {
  const std::lock_guard lock(mutex_);
  // The stamp goes to the folder apart from the line, so equal lines at different times still
  // count as repeats.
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
  // Counted before folding, so held or lost lines count too.
  if (entry.level == engine::LogLevel::Error) ++errors_;
  Folded(errFolder_, fmt::format("{}: {}", engine::LogLevelName(entry.level), entry.message), false);
}

void ProgramOutput::Screen(std::string_view line) {
  if (!quiet_) Folded(outFolder_, line, true);
}

void ProgramOutput::Print(std::string_view line) {
  // Flush locks the mutex itself, so it must come before the lock: std::mutex is not recursive.
  Flush();
  const std::lock_guard lock(mutex_);
  ToStandardOutput(line);
}

void ProgramOutput::Report(std::string_view message) {
  Flush();
  const std::lock_guard lock(mutex_);
  err_.WriteLine(fmt::format("petcare: {}", message));
}

void ProgramOutput::Flush() {
  const std::lock_guard lock(mutex_);
  outFolder_.Flush([this](std::string_view text) { ToStandardOutput(text); });
  errFolder_.Flush([this](std::string_view text) { err_.WriteLine(text); });
}

void ProgramOutput::ToStandardOutput(std::string_view line) {
  // exchange returns the old flag: the first failure gets false and goes on to report, later ones
  // get true and stop here.
  if (out_.WriteLine(line) || outputLost_.exchange(true)) return;
  err_.WriteLine(
      fmt::format("petcare: standard output: {}; its lines from here on are lost", out_.failure()));
}

}  // namespace app
