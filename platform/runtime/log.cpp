/*
 * Hands log messages to one process-wide sink, with a single mutex guarding both the sink pointer
 * and the captured entries. The Debug functions go through Emit, which falls back to a standard
 * output sink when none is installed. LogCapture installs itself as the sink, and its readers take
 * the same mutex, so they can run while other threads log.
 */
#include "platform/runtime/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Built on first use, so the initializers of other static objects can already log.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

class StdoutSink final : public LogSink {
 public:
  void Write(const LogEntry& entry) override {
    std::fprintf(stdout, "%s: %s\n", LogLevelName(entry.level).data(), entry.message.c_str());
    std::fflush(stdout);
  }
};

StdoutSink& DefaultSink() {
  static StdoutSink sink;
  return sink;
}

LogSink* current = nullptr;

// The mutex stays held during Write, so a sink must not log or call SetLogSink from there: a
// std::mutex cannot be locked twice by one thread.
void Emit(LogLevel level, std::string_view message) {
  std::lock_guard lock(LogMutex());
  LogSink* sink = current ? current : &DefaultSink();
  sink->Write(LogEntry{level, std::string(message)});
}

}  // namespace

std::string_view LogLevelName(LogLevel level) noexcept {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

namespace Debug {
void Log(std::string_view message) { Emit(LogLevel::Info, message); }
void LogWarning(std::string_view message) { Emit(LogLevel::Warning, message); }
void LogError(std::string_view message) { Emit(LogLevel::Error, message); }
}  // namespace Debug

LogSink* SetLogSink(LogSink* sink) noexcept {
  std::lock_guard lock(LogMutex());
  LogSink* previous = current;
  current = sink;
  return previous;
}

LogCapture::LogCapture() : previous_(SetLogSink(this)) {}

// Captures must end in reverse order of creation; if an outer one ended first, the inner one would
// reinstall a pointer to it.
LogCapture::~LogCapture() { SetLogSink(previous_); }

// Called with the log mutex held.
void LogCapture::Write(const LogEntry& entry) { entries_.push_back(entry); }

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(LogMutex());
  return entries_;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::lock_guard lock(LogMutex());
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.level == level) out.push_back(e.message);
  return out;
}

std::size_t LogCapture::Count(LogLevel level, std::string_view part) const {
  std::lock_guard lock(LogMutex());
  std::size_t n = 0;
  for (const auto& e : entries_)
    if (e.level == level && e.message.find(part) != std::string::npos) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(LogMutex());
  entries_.clear();
}

}  // namespace engine
