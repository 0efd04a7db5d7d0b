#pragma once
// The one log. Three levels; every line goes to the current sink. The default sink prints
// "info: ", "warning: " or "error: " and the message to standard output. Tests install a
// LogCapture to read the lines. Safe to call from any thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

[[nodiscard]] std::string_view LogLevelName(LogLevel level) noexcept;

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
}  // namespace Debug

// Replaces the current sink (nullptr restores the default) and returns the previous one.
LogSink* SetLogSink(LogSink* sink) noexcept;

// Records every line while it lives; restores the previous sink when it goes.
class LogCapture final : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(const LogEntry& entry) override;

  [[nodiscard]] std::vector<LogEntry> Entries() const;
  // Messages of one level, in order.
  [[nodiscard]] std::vector<std::string> Messages(LogLevel level) const;
  // Number of lines of a level whose message contains `part` (empty: every line of the level).
  [[nodiscard]] std::size_t Count(LogLevel level, std::string_view part = {}) const;
  [[nodiscard]] bool Contains(LogLevel level, std::string_view part) const { return Count(level, part) > 0; }
  void Clear();

 private:
  LogSink* previous_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
