/*
 * Empties the ten static events of the button and joystick classes. They belong to the classes and
 * outlive any component, so handlers left by one test would otherwise still be called in the next.
 */
#include "input/virtual_controls/virtual_button.h"
#include "input/virtual_controls/virtual_joystick.h"
#include "input/virtual_screen/control_event.h"

namespace input {

void ResetVirtualControlsForTests() {
  VirtualButton::ButtonPressed.ClearForTests();
  VirtualButton::ButtonHeld.ClearForTests();
  VirtualButton::ButtonReleased.ClearForTests();
  VirtualJoystick::StickMoveBegan.ClearForTests();
  VirtualJoystick::StickMoved.ClearForTests();
  VirtualJoystick::StickMoveEnded.ClearForTests();
  VirtualJoystick::StickTouchBegan.ClearForTests();
  VirtualJoystick::StickTapped.ClearForTests();
  VirtualJoystick::StickDoubleTapped.ClearForTests();
  VirtualJoystick::StickTouchEnded.ClearForTests();
}

}  // namespace input
