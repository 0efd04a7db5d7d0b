/*
 * Attaches seven empty handlers to the static joystick events on enable and stores the
 * subscriptions in one vector. Disable and destroy share Unsubscribe, which empties the vector and
 * so ends all seven at once.
 */
#include "input/virtual_controls/joystick_events_template.h"

#include "input/virtual_controls/virtual_joystick.h"

namespace input {

void JoystickEventsTemplate::OnEnable() {
  subscriptions_.push_back(
      VirtualJoystick::StickTouchBegan.Subscribe({this, &JoystickEventsTemplate::OnStickTouchBegan}));
  subscriptions_.push_back(
      VirtualJoystick::StickMoveBegan.Subscribe({this, &JoystickEventsTemplate::OnStickMoveBegan}));
  subscriptions_.push_back(
      VirtualJoystick::StickMoved.Subscribe({this, &JoystickEventsTemplate::OnStickMoved}));
  subscriptions_.push_back(
      VirtualJoystick::StickMoveEnded.Subscribe({this, &JoystickEventsTemplate::OnStickMoveEnded}));
  subscriptions_.push_back(
      VirtualJoystick::StickTouchEnded.Subscribe({this, &JoystickEventsTemplate::OnStickTouchEnded}));
  subscriptions_.push_back(
      VirtualJoystick::StickTapped.Subscribe({this, &JoystickEventsTemplate::OnStickTapped}));
  subscriptions_.push_back(
      VirtualJoystick::StickDoubleTapped.Subscribe({this, &JoystickEventsTemplate::OnStickDoubleTapped}));
}

void JoystickEventsTemplate::Unsubscribe() { subscriptions_.clear(); }

void JoystickEventsTemplate::OnDisable() { Unsubscribe(); }
void JoystickEventsTemplate::OnDestroy() { Unsubscribe(); }

// A dynamic joystick does not raise this from its touch handler; VirtualJoystick::OnFingerBegan
// reports the touch in its static branch.
void JoystickEventsTemplate::OnStickTouchBegan(const StickEventInfo& /*info*/) {}
void JoystickEventsTemplate::OnStickMoveBegan(const StickEventInfo& /*info*/) {}
// Can run once a frame for as long as the stick is deflected, so work placed here should stay
// light.
void JoystickEventsTemplate::OnStickMoved(const StickEventInfo& /*info*/) {}
void JoystickEventsTemplate::OnStickMoveEnded(const StickEventInfo& /*info*/) {}
// Also reached when the finger vanishes without an end, since VirtualJoystick::Update then calls
// the same Release as a lift.
void JoystickEventsTemplate::OnStickTouchEnded(const StickEventInfo& /*info*/) {}
void JoystickEventsTemplate::OnStickTapped(const StickEventInfo& /*info*/) {}
void JoystickEventsTemplate::OnStickDoubleTapped(const StickEventInfo& /*info*/) {}

}  // namespace input
