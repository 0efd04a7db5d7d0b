/*
 * Generates both the subscriptions made on enable and the empty handler bodies from one event
 * list, so the two cannot fall out of step; disabling and destroying share one release path.
 */
#include "input/gestures/gesture_events_template.h"

#include "input/gestures/touch_gesture_engine.h"

// The subscribed events, in kind order: every kind but PairCanceled.
#define INPUT_TEMPLATE_EVENTS(X) X(FingerCanceled) INPUT_GESTURE_REPORT_KINDS(X)

namespace input {

void GestureEventsTemplate::OnEnable() {
#define INPUT_TEMPLATE_ADD(Name) \
  subscriptions_.push_back(TouchGestureEngine::Name.Subscribe({this, &GestureEventsTemplate::On##Name}));
  INPUT_TEMPLATE_EVENTS(INPUT_TEMPLATE_ADD)
#undef INPUT_TEMPLATE_ADD
}

void GestureEventsTemplate::OnDisable() { Unsubscribe(); }

void GestureEventsTemplate::OnDestroy() { Unsubscribe(); }

// Destroying the subscription objects removes their entries, so a second call, on destroy after
// disable, finds an empty vector and does nothing.
void GestureEventsTemplate::Unsubscribe() { subscriptions_.clear(); }

#define INPUT_TEMPLATE_HANDLER(Name) \
  void GestureEventsTemplate::On##Name(const GestureInfoPtr& /*info*/) {}
INPUT_TEMPLATE_EVENTS(INPUT_TEMPLATE_HANDLER)
#undef INPUT_TEMPLATE_HANDLER

}  // namespace input
