#pragma once
// StickEventInfo: the argument of every joystick report, made afresh for each report and passed
// to every handler (or message receiver) of it. Receivers that keep it take a copy.

#include <string>

#include "input/virtual_controls/virtual_joystick.h"
#include "platform/math/vector.h"
#include "platform/object/object.h"

namespace input {

// Radians to degrees, as the control code converts angles.
inline constexpr float kStickRadToDeg = 57.29578f;

class StickEventInfo {
 public:
  std::string joystickName;       // object name of the reporting joystick
  engine::Vector2 joystickAxis;   // its stickAxis: dead zone applied, inversions, y up, length <= 1
  engine::Vector2 joystickValue;  // its stickValue: axis times speed, optionally smoothed
  engine::Ref<VirtualJoystick> joystick;

  // Direction of the axis from straight up toward the right: atan2(x, y); 0 up, 90 right, -90
  // left, +-180 down, 0 for a zero axis. Radians, or degrees (times 57.29578) when asked.
  [[nodiscard]] float GetAngle(bool degrees) const;
};

}  // namespace input
