#pragma once
// GestureEventsTemplate: a starting point for a script that listens to the gesture events. While
// enabled it is subscribed to 34 of the 35 events (all but PairCanceled), each with an empty
// handler named On + the event's name; disabling or destroying it removes them again, so an
// enabled template holds exactly one entry per subscribed event. Copy it and fill the handlers in.
//
// In broadcast mode the pair events are never raised and the one-finger ones only with
// alsoRaiseEvents; OnPairLongPressed is never called (PairLongPressed is never reported).

#include "input/gestures/gesture_info.h"
#include "platform/object/component.h"

namespace input {

class GestureEventsTemplate : public engine::Script {
 public:
  ENGINE_COMPONENT(GestureEventsTemplate)

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnFingerCanceled(const GestureInfoPtr& info);
  void OnFingerBegan(const GestureInfoPtr& info);
  void OnFingerHeld(const GestureInfoPtr& info);
  void OnFingerEnded(const GestureInfoPtr& info);
  void OnFingerTapped(const GestureInfoPtr& info);
  void OnFingerDoubleTapped(const GestureInfoPtr& info);
  void OnFingerLongPressBegan(const GestureInfoPtr& info);
  void OnFingerLongPressed(const GestureInfoPtr& info);
  void OnFingerLongPressEnded(const GestureInfoPtr& info);
  void OnFingerDragBegan(const GestureInfoPtr& info);
  void OnFingerDragged(const GestureInfoPtr& info);
  void OnFingerDragEnded(const GestureInfoPtr& info);
  void OnFingerSwipeBegan(const GestureInfoPtr& info);
  void OnFingerSwiped(const GestureInfoPtr& info);
  void OnFingerSwipeEnded(const GestureInfoPtr& info);
  void OnPairBegan(const GestureInfoPtr& info);
  void OnPairHeld(const GestureInfoPtr& info);
  void OnPairEnded(const GestureInfoPtr& info);
  void OnPairTapped(const GestureInfoPtr& info);
  void OnPairDoubleTapped(const GestureInfoPtr& info);
  void OnPairLongPressBegan(const GestureInfoPtr& info);
  void OnPairLongPressed(const GestureInfoPtr& info);
  void OnPairLongPressEnded(const GestureInfoPtr& info);
  void OnPairTwisted(const GestureInfoPtr& info);
  void OnPairTwistEnded(const GestureInfoPtr& info);
  void OnPairPinchedIn(const GestureInfoPtr& info);
  void OnPairPinchedOut(const GestureInfoPtr& info);
  void OnPairPinchEnded(const GestureInfoPtr& info);
  void OnPairDragBegan(const GestureInfoPtr& info);
  void OnPairDragged(const GestureInfoPtr& info);
  void OnPairDragEnded(const GestureInfoPtr& info);
  void OnPairSwipeBegan(const GestureInfoPtr& info);
  void OnPairSwiped(const GestureInfoPtr& info);
  void OnPairSwipeEnded(const GestureInfoPtr& info);

 private:
  void Unsubscribe();
};

}  // namespace input
