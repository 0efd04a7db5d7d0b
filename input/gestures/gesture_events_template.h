#pragma once
// GestureEventsTemplate: a starting point for a script that listens to the gesture events. While
// enabled it is subscribed to 34 of the 35 events (all but PairCanceled), each with an empty
// handler named On + the event's name; it holds the subscriptions, so disabling or destroying it
// removes them again and an enabled template holds exactly one entry per subscribed event. Copy it and fill
// the handlers in.
//
// In broadcast mode the pair events are never raised and the one-finger ones only with
// alsoRaiseEvents; OnPairLongPressed is never called (PairLongPressed is never reported).

#include <vector>

#include "input/gestures/gesture_event_kind.h"
#include "input/gestures/gesture_info.h"
#include "platform/object/component.h"
#include "platform/runtime/event.h"

namespace input {

class GestureEventsTemplate : public engine::Script {
 public:
  ENGINE_COMPONENT(GestureEventsTemplate)

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // OnFingerCanceled, then On + each gesture report's name (OnFingerBegan ... OnPairSwipeEnded).
  void OnFingerCanceled(const GestureInfoPtr& info);
#define INPUT_TEMPLATE_HANDLER_DECLARATION(Name) void On##Name(const GestureInfoPtr& info);
  INPUT_GESTURE_REPORT_KINDS(INPUT_TEMPLATE_HANDLER_DECLARATION)
#undef INPUT_TEMPLATE_HANDLER_DECLARATION

 private:
  void Unsubscribe();
  std::vector<engine::EventSubscription> subscriptions_;  // one a subscribed event while enabled
};

}  // namespace input
