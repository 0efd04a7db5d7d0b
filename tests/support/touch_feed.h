#pragma once
// Frame-by-frame touch input for table tests: each row feeds the device and names the reports the
// frame must give.

#include <functional>
#include <string>

#include "platform/input/input_feed.h"

namespace input::testing {

// One frame's step, in seconds.
inline constexpr float kDt = 0.0625f;

using Feed = std::function<void()>;

inline Feed Down(int id, float x, float y) {
  return [=] { engine::InputFeed::TouchDown(id, {x, y}); };
}
inline Feed Move(int id, float x, float y) {
  return [=] { engine::InputFeed::TouchMove(id, {x, y}); };
}
inline Feed Up(int id) {
  return [=] { engine::InputFeed::TouchUp(id); };
}
// Reports exactly this phase and position in the coming frame.
inline Feed Set(int id, engine::TouchPhase phase, float x, float y) {
  return [=] { engine::InputFeed::SetTouch(id, phase, {x, y}); };
}
inline const Feed Hold = [] {};
inline Feed Both(Feed a, Feed b) {
  return [a = std::move(a), b = std::move(b)] {
    a();
    b();
  };
}

struct Frame {
  Feed input;
  std::string reports;
};

}  // namespace input::testing
