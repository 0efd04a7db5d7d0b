#pragma once
// What an on-screen control keeps with the gesture engine: whether its finger is still down, and
// the one rectangle it has reserved.

#include <optional>

#include "platform/math/geometry.h"

namespace input {

// Whether the active gesture engine still holds a slot for that platform finger id. A finger the
// platform stops reporting without an end (or every finger, once the engine is gone) is not down.
[[nodiscard]] bool IsFingerDown(int fingerId);

// A control's reserved area: at most one rectangle registered at a time, so a control that moves
// (a new offset, a screen change) leaves no outdated copy behind.
class ControlReservation {
 public:
  // Registers `area` in place of the rectangle registered before.
  void Set(const engine::Rect& area);
  // Gives the registered rectangle back (nothing when none is, or the engine is gone).
  void Clear();
  [[nodiscard]] const std::optional<engine::Rect>& area() const noexcept { return area_; }

 private:
  std::optional<engine::Rect> area_;
};

}  // namespace input
