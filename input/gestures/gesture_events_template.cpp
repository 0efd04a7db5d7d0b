#include "input/gestures/gesture_events_template.h"

#include "input/gestures/touch_gesture_engine.h"

// The subscribed events, in kind order: every kind but PairCanceled.
#define INPUT_TEMPLATE_EVENTS(X) \
  X(FingerCanceled)              \
  X(FingerBegan)                 \
  X(FingerHeld)                  \
  X(FingerEnded)                 \
  X(FingerTapped)                \
  X(FingerDoubleTapped)          \
  X(FingerLongPressBegan)        \
  X(FingerLongPressed)           \
  X(FingerLongPressEnded)        \
  X(FingerDragBegan)             \
  X(FingerDragged)               \
  X(FingerDragEnded)             \
  X(FingerSwipeBegan)            \
  X(FingerSwiped)                \
  X(FingerSwipeEnded)            \
  X(PairBegan)                   \
  X(PairHeld)                    \
  X(PairEnded)                   \
  X(PairTapped)                  \
  X(PairDoubleTapped)            \
  X(PairLongPressBegan)          \
  X(PairLongPressed)             \
  X(PairLongPressEnded)          \
  X(PairTwisted)                 \
  X(PairTwistEnded)              \
  X(PairPinchedIn)               \
  X(PairPinchedOut)              \
  X(PairPinchEnded)              \
  X(PairDragBegan)               \
  X(PairDragged)                 \
  X(PairDragEnded)               \
  X(PairSwipeBegan)              \
  X(PairSwiped)                  \
  X(PairSwipeEnded)

namespace input {

void GestureEventsTemplate::OnEnable() {
#define INPUT_TEMPLATE_ADD(Name) TouchGestureEngine::Name.Add({this, &GestureEventsTemplate::On##Name});
  INPUT_TEMPLATE_EVENTS(INPUT_TEMPLATE_ADD)
#undef INPUT_TEMPLATE_ADD
}

void GestureEventsTemplate::OnDisable() { Unsubscribe(); }

void GestureEventsTemplate::OnDestroy() { Unsubscribe(); }

void GestureEventsTemplate::Unsubscribe() {
#define INPUT_TEMPLATE_REMOVE(Name) TouchGestureEngine::Name.Remove({this, &GestureEventsTemplate::On##Name});
  INPUT_TEMPLATE_EVENTS(INPUT_TEMPLATE_REMOVE)
#undef INPUT_TEMPLATE_REMOVE
}

#define INPUT_TEMPLATE_HANDLER(Name) \
  void GestureEventsTemplate::On##Name(const GestureInfoPtr& /*info*/) {}
INPUT_TEMPLATE_EVENTS(INPUT_TEMPLATE_HANDLER)
#undef INPUT_TEMPLATE_HANDLER

}  // namespace input
