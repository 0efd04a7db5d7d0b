#pragma once
// Plays input-script commands on simulated time through InputFeed. The program calls Advance
// once per frame, before the engine steps (and so before the frame's input snapshot), with the
// frame's simulated time in seconds.
//
// Timing. The script clock starts at 0; `wait S` moves it on by S. A command acts in the first
// frame whose time has reached the clock (within kTimeSlack); commands reached at the same time act
// in the same frame, in script order.
//   tap    finger 0 goes down in the frame it is reached (or the next, when that frame gave finger
//          0 a phase: the lift of a gesture before it) and lifts in the next frame; the commands
//          after it act no earlier than the lift frame, after the lift. It takes no script time.
//   drag   finger 0 goes down at the start point in the frame it is reached, or the next as a tap
//          does (script time T); in each later frame it moves along the straight line to the point
//          for that frame's time (now - T) / SECONDS, clamped to the end point; in the frame after
//          the one that reached the end point it lifts there. It takes SECONDS of script time;
//          the commands after it act no earlier than the lift frame, after the lift.
//   touch  acts in the frame it is reached, unless that frame already gave the same finger a
//          phase (another touch, or the lift of a tap or drag): then it, and the commands after
//          it, act in the next frame, so that each phase of a finger (`touch 0 began`, then
//          `touch 0 moved`) is seen in a frame of its own.
//   mouse  acts in the frame it is reached, unless that frame gave a finger a phase, which places
//          the pointer too: then in the next frame, in the same way.
//   key, click, tilt act in the frame they are reached; click calls the click handler; tilt sets
//          the device's acceleration, which stays until the next tilt.
// The script ends once every command has acted, the last gesture has lifted and the frame's time
// has reached the script clock, so a trailing `wait` is played out.
// A click the handler reports as failed (no such button to press) counts in failedCommands().

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "platform/math/vector.h"

namespace app {

class ScriptPlayer {
 public:
  // Clicks the named object; false when it could not (the handler logs why).
  using ClickHandler = std::function<bool(const std::string& objectName)>;

  // The finger tap and drag use.
  static constexpr int kGestureFinger = 0;
  // A command due this many seconds after a frame's time still acts in that frame, so that waits
  // summed from frame times do not slip a frame through rounding.
  static constexpr double kTimeSlack = 1e-4;

  // Without a click handler, a click logs a warning.
  ScriptPlayer(std::vector<ScriptCommand> commands, ClickHandler onClick);

  // Applies everything due at `now` (simulated seconds, not decreasing from call to call).
  void Advance(double now);

  // True once every command has acted, the last tap or drag has lifted and the last Advance's
  // time has reached the end of the script's time.
  [[nodiscard]] bool Finished() const;
  // Commands that could not act so far.
  [[nodiscard]] int failedCommands() const { return failed_; }

 private:
  struct Gesture {
    bool isDrag = false;
    engine::Vector2 from{};
    engine::Vector2 to{};
    double start = 0.0;    // script time the finger went down
    double seconds = 0.0;  // drag duration
    bool atEnd = false;    // a drag has reached its end point
  };

  // Moves the gesture on by one frame; true once the finger has lifted.
  bool StepGesture(double now);
  // True when `command` must wait for the next frame (noting the finger a touch gives a phase).
  bool WaitsForNextFrame(const ScriptCommand& command);
  // Acts one command; false when it starts a gesture, which ends the frame's commands.
  bool Act(const ScriptCommand& command);

  std::vector<ScriptCommand> commands_;
  ClickHandler onClick_;
  std::size_t next_ = 0;
  double clock_ = 0.0;
  std::optional<Gesture> gesture_;
  std::set<int> touchedFingers_;  // the fingers the current frame has given a phase
  double lastNow_ = 0.0;
  int failed_ = 0;
};

}  // namespace app
