#include "input/virtual_screen/control_event.h"
#include "input/virtual_controls/virtual_button.h"
#include "input/virtual_controls/virtual_joystick.h"

namespace input {

void ResetVirtualControlsForTests() {
  VirtualButton::ButtonPressed.Clear();
  VirtualButton::ButtonHeld.Clear();
  VirtualButton::ButtonReleased.Clear();
  VirtualJoystick::StickMoveBegan.Clear();
  VirtualJoystick::StickMoved.Clear();
  VirtualJoystick::StickMoveEnded.Clear();
  VirtualJoystick::StickTouchBegan.Clear();
  VirtualJoystick::StickTapped.Clear();
  VirtualJoystick::StickDoubleTapped.Clear();
  VirtualJoystick::StickTouchEnded.Clear();
}

}  // namespace input
