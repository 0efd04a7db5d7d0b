/*
 * Reads an input script and turns it into a list of typed commands or a list of error lines.
 * LoadInputScript collects the bytes from a file or standard input and passes them to
 * ParseInputScript, which cuts out each line, drops its comment, splits it into words and gives
 * them to a new LineParser. Lines and words are views into the text, so the text must stay alive
 * and unchanged during parsing; the finished commands own their strings. One bad line empties the
 * command list, but later lines are still checked so that their errors are reported too.
 */
#include "app/input_script.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/runtime/printable.h"

namespace app {
namespace {

using engine::Vector2;

constexpr std::string_view kBlank = " \t";

// Returns views into the line. A run of blanks counts as one separator, so no word is empty, and a
// blank line gives an empty list.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while ((pos = line.find_first_not_of(kBlank, pos)) != std::string_view::npos) {
    // At the last word find_first_of returns npos, which min turns into the line's length.
    const std::size_t end = std::min(line.find_first_of(kBlank, pos), line.size());
    words.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

// The line without its comment: '#' at the start of the line or after a blank begins one.
std::string_view WithoutComment(std::string_view line) {
  // "click Play # menu" is cut before the '#', while "click Play#2" stays whole because no blank
  // comes before it.
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || kBlank.find(line[i - 1]) != std::string_view::npos))
      return line.substr(0, i);
  return line;
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlank);
  return text.substr(first, last - first + 1);
}

// The whole word must be a number in range for T: "3px" and "+3" fail, and so does "1e39" for
// float. "inf" and "nan" do parse, so callers have to test isfinite.
template <typename T = float>
std::optional<T> ParseNumber(std::string_view word) {
  T value = 0;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value, std::chars_format::general);
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

// Closes the descriptor on every return path of LoadInputScript. A negative value means there is
// nothing to close, and copying is deleted because two owners would close the same descriptor
// twice.
struct FileCloser {
  explicit FileCloser(int f) : fd(f) {}
  int fd;
  FileCloser(const FileCloser&) = delete;
  FileCloser& operator=(const FileCloser&) = delete;
  ~FileCloser() {
    if (fd >= 0) ::close(fd);
  }
};

// A problem with one line; the parser adds the file and line.
struct LineError {
  std::string message;
};

template <typename T>
using Parsed = std::variant<T, LineError>;

// Parses one line and is used once, since error_ is never reset. The words must not be empty, and
// they must be views into the same line, because Click works out a position from their addresses.
class LineParser {
 public:
  LineParser(std::string_view line, std::vector<std::string_view> words)
      : line_(line), command_(words.front()), args_(words.begin() + 1, words.end()) {}

  Parsed<ScriptAction> Parse() {
    if (command_ == "wait") return Wait();
    if (command_ == "tap") return Tap();
    if (command_ == "drag") return Drag();
    if (command_ == "touch") return TouchAction();
    if (command_ == "mouse") return Mouse();
    if (command_ == "key") return Key();
    if (command_ == "click") return Click();
    if (command_ == "tilt") return Tilt();
    return LineError{fmt::format("unknown command '{}'", engine::Printable(command_))};
  }

 private:
  // Sets error_ and returns false unless there are exactly `count` arguments.
  bool Expect(std::size_t count, std::string_view usage) {
    // Has to succeed before args_ is indexed, as the readers below do not check the index.
    if (args_.size() == count) return true;
    Fail(fmt::format("{} needs {} argument{} ({}), got {}", command_, count, count == 1 ? "" : "s", usage,
                     args_.size()));
    return false;
  }

  // Returns 0 after a failure so that the caller can finish building its action; Result then drops
  // the action in favour of the error.
  float Coordinate(std::size_t index, std::string_view what) {
    const auto value = ParseNumber(args_[index]);
    if (!value || !std::isfinite(*value)) {
      Fail(fmt::format("bad number '{}' for {}", engine::Printable(args_[index]), what));
      return 0.0f;
    }
    return *value;
  }

  double Seconds(std::size_t index) {
    const std::string shown = engine::Printable(args_[index]);
    const auto value = ParseNumber<double>(args_[index]);
    if (!value) {
      Fail(fmt::format("bad number '{}' for SECONDS", shown));
      return 0.0;
    }
    // NaN compares false with both limits, so isfinite is needed to stop it. Zero is allowed.
    if (!std::isfinite(*value) || *value < 0.0) {
      Fail(fmt::format("{} needs a finite number of seconds >= 0, got '{}'", command_, shown));
      return 0.0;
    }
    if (*value > kMaxScriptSeconds) {
      Fail(fmt::format("{} needs at most {} seconds (a year), got '{}'", command_, kMaxScriptSeconds, shown));
      return 0.0;
    }
    return *value;
  }

  Vector2 Point(std::size_t index, std::string_view x, std::string_view y) {
    // X is read before Y, so when both are bad the error names X.
    const float px = Coordinate(index, x);
    const float py = Coordinate(index + 1, y);
    return Vector2{px, py};
  }

  // The last step for actions built from numbers. The action is complete when this is called, so a
  // failure in Coordinate or Seconds is already in error_.
  template <typename T>
  Parsed<ScriptAction> Result(T action) {
    if (error_) return LineError{*error_};
    return ScriptAction{std::move(action)};
  }

  Parsed<ScriptAction> Wait() {
    if (!Expect(1, "SECONDS")) return LineError{*error_};
    return Result(WaitCommand{Seconds(0)});
  }

  Parsed<ScriptAction> Tap() {
    if (!Expect(2, "X Y")) return LineError{*error_};
    return Result(TapCommand{Point(0, "X", "Y")});
  }

  Parsed<ScriptAction> Drag() {
    if (!Expect(5, "X1 Y1 X2 Y2 SECONDS")) return LineError{*error_};
    DragCommand drag;
    drag.from = Point(0, "X1", "Y1");
    drag.to = Point(2, "X2", "Y2");
    drag.seconds = Seconds(4);
    return Result(drag);
  }

  Parsed<ScriptAction> TouchAction() {
    if (!Expect(4, "ID PHASE X Y")) return LineError{*error_};
    TouchCommand touch;
    int id = -1;
    const auto idWord = args_[0];
    const auto [ptr, ec] = std::from_chars(idWord.data(), idWord.data() + idWord.size(), id);
    // The end-of-word test refuses "1a", and the range test refuses "-1" and "10".
    if (ec != std::errc{} || ptr != idWord.data() + idWord.size() || id < 0 || id > kMaxScriptFingerId)
      return LineError{fmt::format("touch id must be a whole number from 0 to {}, got '{}'",
                                   kMaxScriptFingerId, engine::Printable(idWord))};
    touch.fingerId = id;
    const auto phase = PhaseFromName(args_[1]);
    if (!phase)
      return LineError{fmt::format("unknown touch phase '{}' (began, moved, stationary, ended or canceled)",
                                   engine::Printable(args_[1]))};
    touch.phase = *phase;
    touch.position = Point(2, "X", "Y");
    return Result(touch);
  }

  Parsed<ScriptAction> Mouse() {
    if (!Expect(3, "X Y down|up|move")) return LineError{*error_};
    MouseCommand mouse;
    const auto action = args_[2];
    if (action == "down")
      mouse.action = MouseAction::Down;
    else if (action == "up")
      mouse.action = MouseAction::Up;
    else if (action == "move")
      mouse.action = MouseAction::Move;
    else
      return LineError{fmt::format("mouse needs down, up or move, got '{}'", engine::Printable(action))};
    // Read after the action word is checked, so a line with both wrong reports the action word.
    mouse.position = Point(0, "X", "Y");
    return Result(mouse);
  }

  Parsed<ScriptAction> Key() {
    // A key name may hold several words, so there is a minimum count here and not an exact one.
    if (args_.size() < 2)
      return LineError{fmt::format("key needs a key name and down or up, got {} argument{}", args_.size(),
                                   args_.size() == 1 ? "" : "s")};
    const auto last = args_.back();
    if (last != "down" && last != "up")
      return LineError{fmt::format("key needs down or up last, got '{}'", engine::Printable(last))};
    std::string name(args_.front());
    // Joins the words before the last with single spaces: for "key left alt down" the loop adds
    // just "alt", giving "left alt".
    for (std::size_t i = 1; i + 1 < args_.size(); ++i) {
      name += ' ';
      name += args_[i];
    }
    const auto key = engine::KeyCodeFromName(name);
    if (!key) return LineError{fmt::format("unknown key name '{}'", engine::Printable(name))};
    return Result(KeyCommand{*key, last == "down"});
  }

  Parsed<ScriptAction> Click() {
    // command_ points into line_, so the address difference is its offset. In "  click Play" that
    // is 2, plus 5 for the word, which leaves " Play" to trim. Cutting the name from the line
    // keeps its inner spacing, which joining the words would lose.
    const auto commandEnd = static_cast<std::size_t>(command_.data() - line_.data()) + command_.size();
    const auto afterCommand = line_.substr(commandEnd);
    const auto name = Trim(afterCommand);
    if (name.empty()) return LineError{"click needs an object name"};
    return Result(ClickCommand{std::string(name)});
  }

  Parsed<ScriptAction> Tilt() {
    if (!Expect(3, "X Y Z")) return LineError{*error_};
    const float x = Coordinate(0, "X");
    const float y = Coordinate(1, "Y");
    const float z = Coordinate(2, "Z");
    return Result(TiltCommand{engine::Vector3{x, y, z}});
  }

  static std::optional<engine::TouchPhase> PhaseFromName(std::string_view name) {
    using engine::TouchPhase;
    if (name == "began") return TouchPhase::Began;
    if (name == "moved") return TouchPhase::Moved;
    if (name == "stationary") return TouchPhase::Stationary;
    if (name == "ended") return TouchPhase::Ended;
    if (name == "canceled") return TouchPhase::Canceled;
    return std::nullopt;
  }

  void Fail(std::string message) {
    // Keeps the first failure, so a line gives one error, for the leftmost bad number.
    if (!error_) error_ = std::move(message);
  }

  std::string_view line_;
  std::string_view command_;
  std::vector<std::string_view> args_;
  std::optional<std::string> error_;
};

}  // namespace

// Waits and drags are the commands that carry a length; others add nothing. "wait 2", "tap 5 5"
// and a drag of 1.5 seconds make 3.5.
double ScriptSeconds(const std::vector<ScriptCommand>& commands) {
  double total = 0.0;
  for (const ScriptCommand& command : commands) {
    if (const auto* wait = std::get_if<WaitCommand>(&command.action)) total += wait->seconds;
    if (const auto* drag = std::get_if<DragCommand>(&command.action)) total += drag->seconds;
  }
  return total;
}

InputScript ParseInputScript(std::string_view text, std::string_view fileName) {
  // Left in place, the mark would become part of the first word and make that command unknown.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte-order mark
  InputScript script;
  const std::string shownName = engine::Printable(fileName);
  std::size_t unreported = 0;
  int lineNumber = 0;
  std::size_t pos = 0;
  // The last line sets pos to size + 1, which ends the loop. With "<=" a text ending in a newline
  // yields one more, empty line, which is skipped below.
  while (pos <= text.size()) {
    const std::size_t newline = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, newline - pos);
    pos = newline + 1;
    // Counted before blank lines are skipped, so the numbers match the script as written.
    ++lineNumber;
    // Lines may end in CR LF; the CR is not a blank and would stick to the last word.
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = WithoutComment(line);
    const auto words = SplitWords(line);
    if (words.empty()) continue;
    auto parsed = LineParser(line, words).Parse();
    if (auto* error = std::get_if<LineError>(&parsed)) {
      // With 23 bad lines, the first 20 are stored and the other 3 are counted for the closing
      // line.
      if (script.errors.size() < kMaxReportedErrors)
        script.errors.push_back(fmt::format("{}:{}: {}", shownName, lineNumber, error->message));
      else
        ++unreported;
    } else if (script.errors.empty()) {
      // Once there is an error, later commands are checked but not stored, since the list is
      // cleared at the end anyway.
      script.commands.push_back(ScriptCommand{lineNumber, std::get<ScriptAction>(std::move(parsed))});
    }
  }
  if (unreported > 0) script.errors.push_back(fmt::format("{}: and {} more", shownName, unreported));
  if (!script.ok()) script.commands.clear();
  return script;
}

InputScript LoadInputScript(const std::filesystem::path& path) {
  const bool standardInput = path == kStandardInputName;
  const std::string name = standardInput ? std::string("standard input") : path.string();
  const auto fail = [&](std::string_view reason) {
    InputScript script;
    script.errors.push_back(
        fmt::format("{}: cannot read the input script: {}", engine::Printable(name), reason));
    return script;
  };
  // Non-blocking, so that opening a FIFO cannot hang before it is refused.
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(std::strerror(errno));
  // Standard input was not opened here, so the closer gets -1 and leaves it open.
  const FileCloser closer(standardInput ? -1 : fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(std::strerror(errno));
  // Tests the open descriptor, so the answer is about the very file that is read. Standard input
  // is exempt because it may be a pipe or a terminal.
  if (!standardInput && !S_ISREG(info.st_mode)) return fail("not a regular file");
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      // A signal interrupted the read before any data arrived, so it is tried again.
      if (errno == EINTR) continue;
      return fail(std::strerror(errno));
    }
    // Counted while reading, because a pipe has no size to ask for beforehand. The test comes
    // before the append, so text never grows past the limit; exactly 64 MiB is accepted.
    if (text.size() + static_cast<std::size_t>(got) > kMaxScriptBytes) return fail("larger than 64 MiB");
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return ParseInputScript(text, name);
}

}  // namespace app
