/*
 * Turns a reported axis into a heading; (0.5, 0.5) gives about 0.785 radians, or 45 degrees.
 */
#include "input/virtual_controls/stick_event_info.h"

#include <cmath>

namespace input {

float StickEventInfo::GetAngle(bool degrees) const {
  const float angle = std::atan2(joystickAxis.x, joystickAxis.y);
  return degrees ? angle * kStickRadToDeg : angle;
}

}  // namespace input
