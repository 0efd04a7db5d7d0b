#pragma once
// The input script: touches, mouse, keys and clicks that `petcare run --script` plays on
// simulated time (see script_player.h for the timing). One command a line:
//   wait SECONDS               0 <= SECONDS <= kMaxScriptSeconds
//   tap X Y                    screen pixels, origin bottom-left
//   drag X1 Y1 X2 Y2 SECONDS   0 <= SECONDS <= kMaxScriptSeconds
//   touch ID PHASE X Y         ID 0..9; PHASE began, moved, stationary, ended or canceled
//   mouse X Y down|up|move     button 0 (left)
//   key NAME down|up           NAME: every word between `key` and the last word, joined by one
//                              space, from the key-name table ("key left alt down", "key f1 up")
//   click OBJECT_NAME          the rest of the line, trimmed, is the object's name
//   tilt X Y Z                 the device's acceleration in g, kept until the next tilt
// A '#' at the start of a line or after a blank starts a comment that runs to the end of the line
// (`click Play # the menu's button`); blank lines are ignored. Words are separated by spaces or
// tabs; command words and phases are lower case.
//
// The whole script is checked before anything runs: parsing returns either every command or the
// errors, each as "FILE:LINE: what is wrong": the first kMaxReportedErrors, then one line
// "FILE: and N more". Words from the script in an error are shown escaped (runtime/printable.h).

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/key_code.h"
#include "platform/math/vector.h"

namespace app {

inline constexpr int kMaxScriptFingerId = 9;
// A year of simulated time: the longest wait or drag.
inline constexpr double kMaxScriptSeconds = 365.0 * 24 * 60 * 60;
inline constexpr std::size_t kMaxReportedErrors = 20;
// The path that names standard input.
inline constexpr std::string_view kStandardInputName = "-";
inline constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

struct WaitCommand {
  double seconds = 0.0;
};
struct TapCommand {
  engine::Vector2 position{};
};
struct DragCommand {
  engine::Vector2 from{};
  engine::Vector2 to{};
  double seconds = 0.0;
};
struct TouchCommand {
  int fingerId = 0;
  engine::TouchPhase phase = engine::TouchPhase::Began;
  engine::Vector2 position{};
};
enum class MouseAction { Down, Up, Move };
struct MouseCommand {
  engine::Vector2 position{};
  MouseAction action = MouseAction::Move;
};
struct KeyCommand {
  engine::KeyCode key = engine::KeyCode::None;
  bool down = false;
};
struct ClickCommand {
  std::string objectName;
};
struct TiltCommand {
  engine::Vector3 acceleration{};
};

using ScriptAction = std::variant<WaitCommand, TapCommand, DragCommand, TouchCommand, MouseCommand,
                                  KeyCommand, ClickCommand, TiltCommand>;

struct ScriptCommand {
  int line = 0;  // 1-based line in the script
  ScriptAction action;
};

struct InputScript {
  std::vector<ScriptCommand> commands;  // empty when there are errors
  std::vector<std::string> errors;      // "FILE:LINE: what is wrong", in line order

  [[nodiscard]] bool ok() const { return errors.empty(); }
};

// The script's length: the sum of its waits and drags, in seconds.
[[nodiscard]] double ScriptSeconds(const std::vector<ScriptCommand>& commands);

// `fileName` is only used in the error texts.
[[nodiscard]] InputScript ParseInputScript(std::string_view text, std::string_view fileName);

// Reads and parses the file (standard input for "-"); a file that cannot be read, or that is not
// a regular file (a FIFO, a directory, a device), gives one error naming the path.
[[nodiscard]] InputScript LoadInputScript(const std::filesystem::path& path);

}  // namespace app
