#include "input/virtual_controls/joystick_events_template.h"

#include "input/virtual_controls/virtual_joystick.h"

namespace input {

void JoystickEventsTemplate::OnEnable() {
  VirtualJoystick::StickTouchBegan.Add({this, &JoystickEventsTemplate::OnStickTouchBegan});
  VirtualJoystick::StickMoveBegan.Add({this, &JoystickEventsTemplate::OnStickMoveBegan});
  VirtualJoystick::StickMoved.Add({this, &JoystickEventsTemplate::OnStickMoved});
  VirtualJoystick::StickMoveEnded.Add({this, &JoystickEventsTemplate::OnStickMoveEnded});
  VirtualJoystick::StickTouchEnded.Add({this, &JoystickEventsTemplate::OnStickTouchEnded});
  VirtualJoystick::StickTapped.Add({this, &JoystickEventsTemplate::OnStickTapped});
  VirtualJoystick::StickDoubleTapped.Add({this, &JoystickEventsTemplate::OnStickDoubleTapped});
}

void JoystickEventsTemplate::Unsubscribe() {
  VirtualJoystick::StickTouchBegan.Remove({this, &JoystickEventsTemplate::OnStickTouchBegan});
  VirtualJoystick::StickMoveBegan.Remove({this, &JoystickEventsTemplate::OnStickMoveBegan});
  VirtualJoystick::StickMoved.Remove({this, &JoystickEventsTemplate::OnStickMoved});
  VirtualJoystick::StickMoveEnded.Remove({this, &JoystickEventsTemplate::OnStickMoveEnded});
  VirtualJoystick::StickTouchEnded.Remove({this, &JoystickEventsTemplate::OnStickTouchEnded});
  VirtualJoystick::StickTapped.Remove({this, &JoystickEventsTemplate::OnStickTapped});
  VirtualJoystick::StickDoubleTapped.Remove({this, &JoystickEventsTemplate::OnStickDoubleTapped});
}

void JoystickEventsTemplate::OnDisable() { Unsubscribe(); }
void JoystickEventsTemplate::OnDestroy() { Unsubscribe(); }

void JoystickEventsTemplate::OnStickTouchBegan(const StickEventInfo& /*info*/) {}
void JoystickEventsTemplate::OnStickMoveBegan(const StickEventInfo& /*info*/) {}
void JoystickEventsTemplate::OnStickMoved(const StickEventInfo& /*info*/) {}
void JoystickEventsTemplate::OnStickMoveEnded(const StickEventInfo& /*info*/) {}
void JoystickEventsTemplate::OnStickTouchEnded(const StickEventInfo& /*info*/) {}
void JoystickEventsTemplate::OnStickTapped(const StickEventInfo& /*info*/) {}
void JoystickEventsTemplate::OnStickDoubleTapped(const StickEventInfo& /*info*/) {}

}  // namespace input
