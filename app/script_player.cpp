/*
 * Turns script commands into touch, mouse, key and tilt input and clicks, one frame per Advance
 * call. A frame first moves on the gesture under way, then acts commands in order until one is not
 * yet due, must wait a frame or starts a gesture. Waits and drags move clock_, the script's own
 * time; touchedFingers_ is emptied at the start of each frame.
 */
#include "app/script_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <type_traits>

#include "platform/input/input_feed.h"
#include "platform/runtime/log.h"
#include "platform/runtime/printable.h"

namespace app {

using engine::InputFeed;

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, ClickHandler onClick)
    : commands_(std::move(commands)), onClick_(std::move(onClick)) {}

void ScriptPlayer::Advance(double now) {
  assert(now >= lastNow_ && "simulated time does not go back");
  // Where asserts are compiled out, this still keeps time from going back.
  const double time = std::max(now, lastNow_);
  lastNow_ = time;
  touchedFingers_.clear();
  while (true) {
    if (gesture_) {
      if (!StepGesture(time)) return;
      gesture_.reset();
    }
    // With the clock at 0.5, a command already acts in a frame at 0.49995, as 0.49995 + 0.0001
    // passes 0.5.
    if (next_ >= commands_.size() || time + kTimeSlack < clock_) return;
    if (WaitsForNextFrame(commands_[next_])) return;
    if (!Act(commands_[next_++])) return;
  }
}

bool ScriptPlayer::Finished() const {
  return next_ >= commands_.size() && !gesture_ && lastNow_ + kTimeSlack >= clock_;
}

bool ScriptPlayer::WaitsForNextFrame(const ScriptCommand& command) {
  // The insert both checks and notes the finger, so ask once per attempt: a second call in the
  // same frame would say wait.
  if (const auto* touch = std::get_if<TouchCommand>(&command.action))
    return !touchedFingers_.insert(touch->fingerId).second;
  if (std::holds_alternative<TapCommand>(command.action) ||
      std::holds_alternative<DragCommand>(command.action))
    return touchedFingers_.contains(kGestureFinger);
  // A touch places the pointer in its frame, over where a mouse command would put it.
  return std::holds_alternative<MouseCommand>(command.action) && !touchedFingers_.empty();
}

bool ScriptPlayer::StepGesture(double now) {
  Gesture& g = *gesture_;
  if (!g.isDrag || g.atEnd) {
    InputFeed::TouchUp(kGestureFinger);
    touchedFingers_.insert(kGestureFinger);
    return true;
  }
  // Tested first so that a drag of 0 seconds gets t = 1 without a division by zero. A drag from
  // 2.0 lasting 0.5 has t = 0.5 at 2.25.
  const bool reached = now + kTimeSlack >= g.start + g.seconds;
  const float t = reached ? 1.0f : static_cast<float>(std::clamp((now - g.start) / g.seconds, 0.0, 1.0));
  InputFeed::TouchMove(kGestureFinger, g.from + (g.to - g.from) * t);
  g.atEnd = reached;
  return false;
}

bool ScriptPlayer::Act(const ScriptCommand& command) {
  return std::visit(
      [&](const auto& c) -> bool {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, WaitCommand>) {
          clock_ += c.seconds;
        } else if constexpr (std::is_same_v<T, TapCommand>) {
          InputFeed::TouchDown(kGestureFinger, c.position);
          gesture_ = Gesture{false, c.position, c.position, clock_, 0.0, false};
          return false;
        } else if constexpr (std::is_same_v<T, DragCommand>) {
          InputFeed::TouchDown(kGestureFinger, c.from);
          // The drag counts from the script's time, not the frame's: due at 1.0 for 0.5 seconds
          // but begun in a frame at 1.02, it still ends at 1.5. So gesture_ must take clock_
          // before the next line moves it.
          gesture_ = Gesture{true, c.from, c.to, clock_, c.seconds, false};
          clock_ += c.seconds;
          return false;
        } else if constexpr (std::is_same_v<T, TouchCommand>) {
          InputFeed::SetTouch(c.fingerId, c.phase, c.position);
        } else if constexpr (std::is_same_v<T, MouseCommand>) {
          InputFeed::SetMousePosition(c.position);
          if (c.action != MouseAction::Move) InputFeed::SetMouseButton(0, c.action == MouseAction::Down);
        } else if constexpr (std::is_same_v<T, KeyCommand>) {
          InputFeed::SetKey(c.key, c.down);
        } else if constexpr (std::is_same_v<T, TiltCommand>) {
          InputFeed::SetAcceleration(c.acceleration);
        } else if constexpr (std::is_same_v<T, ClickCommand>) {
          // Calling an empty std::function throws, so a missing handler is caught here and the
          // click counted as failed.
          if (!onClick_) {
            engine::Debug::LogWarning(fmt::format("input script line {}: click '{}' has no click handler",
                                                  command.line, engine::Printable(c.objectName)));
            ++failed_;
          } else if (!onClick_(c.objectName)) {
            ++failed_;
          }
        }
        return true;
      },
      command.action);
}

}  // namespace app
