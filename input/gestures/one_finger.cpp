// The one-finger machine: taps, double taps, long presses, drags and swipes of each finger.
#include <cmath>

#include "input/gestures/touch_gesture_engine.h"

namespace input {

using engine::TouchPhase;
using engine::Vector2;
using Kind = GestureEventKind;

// Runs one frame of a finger's machine: start a New finger, apply a cancellation, then either
// recognise and report the ongoing gesture or finish it. The steps share the record's state, so
// one call can pass through several of them and raise several reports. An empty slot does nothing.
void TouchGestureEngine::UpdateFinger(int slot, float now) {
  // Held here so that a handler emptying the slots cannot free the record under the machine.
  const FingerRecordPtr held = fingers[static_cast<std::size_t>(slot)];
  if (!held) return;
  FingerRecord& r = *held;
  const Vector2 zero;

  if (r.gestureState == GestureState::New) {
    // The start time belongs to the engine, not the record, so a finger that starts later restarts
    // the clock for those already down.
    actionStartTime = now;
    r.gestureState = GestureState::Touching;
    r.startPosition = r.position;
    if (pickOnTouch) r.pickedObject = PickObject(r.startPosition);
    RaiseFingerGesture(slot, Kind::FingerBegan, r, SwipeDirection::None, 0.0f, 0.0f, zero);
  }
  const float elapsed = now - actionStartTime;
  // Applied after the start step, so a finger cancelled in its first frame still goes through
  // FingerBegan.
  if (r.phase == TouchPhase::Canceled) r.gestureState = GestureState::Cancelled;

  if (r.phase != TouchPhase::Ended && r.phase != TouchPhase::Canceled) {
    if (r.phase == TouchPhase::Stationary && elapsed >= longPressTime &&
        r.gestureState == GestureState::Touching) {
      r.gestureState = GestureState::LongPressing;
      RaiseFingerGesture(slot, Kind::FingerLongPressBegan, r, SwipeDirection::None, elapsed, 0.0f, zero);
    }
    // Sees the state set just above, so a finger outside the still radius can begin and end a long
    // press in the same frame.
    if ((r.gestureState == GestureState::Touching || r.gestureState == GestureState::LongPressing) &&
        !IsFingerStationary(r)) {
      if (r.gestureState == GestureState::LongPressing) {
        RaiseFingerGesture(slot, Kind::FingerLongPressEnded, r, SwipeDirection::None, elapsed, 0.0f, zero);
        // The next update starts the gesture afresh from the finger's new position, with another
        // FingerBegan, so a drag or swipe after a long press is measured from there.
        r.gestureState = GestureState::New;
      } else if (r.pickedObject) {
        r.gestureState = GestureState::Dragging;
        RaiseFingerGesture(slot, Kind::FingerDragBegan, r, SwipeDirection::None, elapsed, 0.0f, zero);
      } else {
        r.gestureState = GestureState::Swiping;
        RaiseFingerGesture(slot, Kind::FingerSwipeBegan, r, SwipeDirection::None, elapsed, 0.0f, zero);
      }
    }
    SwipeDirection d = SwipeDirection::None;
    Kind frameKind = Kind::None;
    switch (r.gestureState) {
      case GestureState::Dragging: frameKind = Kind::FingerDragged; break;
      case GestureState::Swiping: frameKind = Kind::FingerSwiped; break;
      case GestureState::LongPressing: frameKind = Kind::FingerLongPressed; break;
      default: break;
    }
    if (frameKind != Kind::None) {
      // Uses this frame's movement alone, whereas the end reports use the whole path from
      // startPosition.
      d = GetSwipeDirection(zero, r.deltaPosition);
      RaiseFingerGesture(slot, frameKind, r, d, elapsed, 0.0f, r.deltaPosition);
    }
    // Follows the specific report in every frame the finger stays down, and carries its direction,
    // or None if there was none.
    RaiseFingerGesture(slot, Kind::FingerHeld, r, d, elapsed, 0.0f, r.deltaPosition);
    return;
  }

  // The finger lifted or was cancelled.
  const SwipeDirection s = GetSwipeDirection(r.startPosition, r.position);
  // From (100, 100) to (400, 500) the length is 500 and the vector below is (300, 400).
  const float l = Vector2::Distance(r.startPosition, r.position);
  const Vector2 w = r.position - r.startPosition;
  switch (r.gestureState) {
    case GestureState::Dragging: RaiseFingerGesture(slot, Kind::FingerDragEnded, r, s, elapsed, l, w); break;
    case GestureState::Swiping: RaiseFingerGesture(slot, Kind::FingerSwipeEnded, r, s, elapsed, l, w); break;
    case GestureState::LongPressing:
      RaiseFingerGesture(slot, Kind::FingerLongPressEnded, r, SwipeDirection::None, elapsed, 0.0f, zero);
      break;
    case GestureState::Cancelled:
      RaiseFingerGesture(slot, Kind::FingerCanceled, r, SwipeDirection::None, 0.0f, 0.0f, zero);
      break;
    case GestureState::Touching:
      if (IsFingerStationary(r)) {
        // Counts of 0 and 1 are single taps; a third quick tap has count 3 and reports a double
        // tap again.
        const Kind tap = r.tapCount < 2 ? Kind::FingerTapped : Kind::FingerDoubleTapped;
        RaiseFingerGesture(slot, tap, r, SwipeDirection::None, elapsed, 0.0f, zero);
      } else {
        // Left the still radius in the frame it lifted: the whole drag or swipe at once.
        const SwipeDirection d = GetSwipeDirection(zero, r.deltaPosition);
        const bool drag = static_cast<bool>(r.pickedObject);
        RaiseFingerGesture(slot, drag ? Kind::FingerDragBegan : Kind::FingerSwipeBegan, r,
                           SwipeDirection::None, elapsed, 0.0f, zero);
        RaiseFingerGesture(slot, drag ? Kind::FingerDragged : Kind::FingerSwiped, r, d, elapsed, 0.0f,
                           r.deltaPosition);
        // The end report carries the path from the start, while the one before it carries the last
        // frame's movement.
        RaiseFingerGesture(slot, drag ? Kind::FingerDragEnded : Kind::FingerSwipeEnded, r, s, elapsed, l, w);
      }
      break;
    default: break;
  }
  // Comes last for a cancelled finger too, after its FingerCanceled.
  RaiseFingerGesture(slot, Kind::FingerEnded, r, SwipeDirection::None, elapsed, 0.0f, zero);
  std::shared_ptr<FingerRecord>& current = fingers[static_cast<std::size_t>(slot)];
  // A handler may have emptied or refilled the slot during the raises; clearing it only while it
  // still holds this record keeps a newer finger from being dropped.
  if (current == held) current = nullptr;
}

// Applies the user interface latch, then builds a fresh report from the record and delivers it.
// FingerCanceled and FingerEnded clear the latch and are delivered even for a latched finger.
// Since FingerBegan tests the position again, a finger restarted after a long press can gain or
// lose the latch where it then stands.
void TouchGestureEngine::RaiseFingerGesture(int /*slot*/, GestureEventKind kind, FingerRecord& record,
                                            SwipeDirection swipe, float actionTime, float swipeLength,
                                            const Vector2& swipeVector) {
  // The latch belongs to the finger, so another finger's touch-down cannot lift or set it.
  if (kind == Kind::FingerCanceled || kind == Kind::FingerEnded) {
    record.overUiLatch = false;
  } else if (kind == Kind::FingerBegan) {
    record.overUiLatch = IsOverUi(record.position);
    if (record.overUiLatch) return;
  } else if (record.overUiLatch) {
    return;
  }

  const GestureInfoPtr info = NewReport();
  info->fingerIndex = record.fingerId;
  info->touchCount = record.touchCount;
  info->startPosition = record.startPosition;
  info->position = record.position;
  info->deltaPosition = record.deltaPosition;
  info->deltaTime = record.deltaTime;
  info->actionTime = actionTime;
  info->swipe = swipe;
  info->swipeLength = swipeLength;
  info->swipeVector = swipeVector;
  info->pickObject = record.pickedObject;
  info->otherReceiver = messageTarget;
  // Tests where the finger is now, so the flag can change between reports of one gesture.
  info->isOverReservedArea = InReservedArea(record.position);
  DeliverFingerGesture(kind, info);
}

}  // namespace input
