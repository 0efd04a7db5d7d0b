#pragma once
// JoystickEventsTemplate: a starting point for a script that listens to the on-screen joysticks.
// While enabled it is subscribed to VirtualJoystick's seven events with empty handlers named On +
// the event's name (added in the order touch began, move began, moved, move ended, touch ended,
// tapped, double tapped); it holds the subscriptions, so disabling or destroying it removes them again (a
// second removal changes nothing). Copy it and fill the handlers in; compare info.joystickName to tell
// joysticks apart.

#include <vector>

#include "input/virtual_controls/stick_event_info.h"
#include "platform/object/component.h"
#include "platform/runtime/event.h"

namespace input {

class JoystickEventsTemplate : public engine::Script {
 public:
  ENGINE_COMPONENT(JoystickEventsTemplate)

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnStickTouchBegan(const StickEventInfo& info);
  void OnStickMoveBegan(const StickEventInfo& info);
  void OnStickMoved(const StickEventInfo& info);
  void OnStickMoveEnded(const StickEventInfo& info);
  void OnStickTouchEnded(const StickEventInfo& info);
  void OnStickTapped(const StickEventInfo& info);
  void OnStickDoubleTapped(const StickEventInfo& info);

 private:
  void Unsubscribe();
  std::vector<engine::EventSubscription> subscriptions_;  // one an event while enabled
};

}  // namespace input
