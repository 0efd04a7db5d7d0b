// The two-finger machine: taps, long presses, pinches, twists, drags and swipes of a pair.
#include <cmath>

#include "input/gestures/touch_gesture_engine.h"

namespace input {

using engine::TouchPhase;
using engine::Vector2;
using Kind = GestureEventKind;

namespace {

// Both vectors run from the second finger to the first, so moving the pair as a whole cancels out
// and only its turning counts. A pair vector going from (1, 0) to (0, 1) is a quarter turn, 90
// degrees in size; the sign comes from SignedAngle.
float TwistAngleOf(const FingerRecord& first, const FingerRecord& second) {
  const Vector2 before = first.oldPosition - second.oldPosition;
  const Vector2 now = first.position - second.position;
  return TouchGestureEngine::SignedAngle(before, now) * kGestureRadToDeg;
}

}  // namespace

// Measures against oldPosition, which UpdateTwoFingers refreshes only after the PairTwisted
// report, so a handler of that report reads the same angle as the event. An empty slot gives 0.
float TouchGestureEngine::GetTwistAngle() const {
  const FingerRecordPtr& first = fingers[static_cast<std::size_t>(firstFingerIndex)];
  const FingerRecordPtr& second = fingers[static_cast<std::size_t>(secondFingerIndex)];
  return first && second ? TwistAngleOf(*first, *second) : 0.0f;
}

// Runs one frame of the pair: choose the fingers, set baselines for a new pair, then either report
// the live gestures or end the pair. pairState holds the exclusive step (touching, long press,
// pinch, twist), while dragging and swiping are separate flags that can accompany it.
void TouchGestureEngine::UpdateTwoFingers(float now) {
  const Vector2 zero;

  // Slots are chosen only for a new pair. The second search starts after the first result, and
  // both indices then stay fixed until the pair ends.
  if (pairState == GestureState::New) {
    firstFingerIndex = FindNextFinger(-1);
    secondFingerIndex = FindNextFinger(firstFingerIndex);
  }
  // Held for the whole frame: a handler may empty the slots.
  pairFirst_ = fingers[static_cast<std::size_t>(firstFingerIndex)];
  pairSecond_ = fingers[static_cast<std::size_t>(secondFingerIndex)];
  const FingerRecordPtr first = pairFirst_;
  const FingerRecordPtr second = pairSecond_;
  if (!first || !second || first == second) return;
  FingerRecord& a = *first;
  FingerRecord& b = *second;

  // Baselines equal the current positions, so this first frame, which goes on through the code
  // below, sees no pinch, no twist and a zero midpoint delta.
  if (pairState == GestureState::New) {
    actionStartTime = now;
    pairState = GestureState::PairTouching;
    a.pairStartPosition = a.position;
    a.oldPosition = a.position;
    b.pairStartPosition = b.position;
    b.oldPosition = b.position;
    previousDistance = Vector2::Distance(a.position, b.position);
    pairStartPosition = Vector2((a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f);
    if (pickOnTouch) {
      const engine::Ref<engine::GameObject> underFirst = PickObject(a.pairStartPosition);
      const engine::Ref<engine::GameObject> underSecond = PickObject(b.pairStartPosition);
      // A pair picks an object only when both fingers are on the same one; different objects count
      // as no pick, which later selects swiping instead of dragging.
      pairPickedObject = underFirst == underSecond ? underFirst : engine::Ref<engine::GameObject>();
    }
    previousMidpoint = pairStartPosition;
    RaiseTwoFingerGesture(Kind::PairBegan, SwipeDirection::None, pairStartPosition, pairStartPosition, zero,
                          0.0f, 0.0f, zero, 0.0f, 0.0f, previousDistance);
  }

  const Vector2 mid((a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f);
  const Vector2 delta = mid - previousMidpoint;
  const float distance = Vector2::Distance(a.position, b.position);
  // Fixed for the rest of the frame: a takeOver restarts actionStartTime, but reports still to
  // come in this frame carry the old elapsed time.
  const float elapsed = now - actionStartTime;
  // One report of this frame: start, position, delta, action time and distance are the frame's.
  const auto report = [&](Kind kind, SwipeDirection swipe, const Vector2& swipeVector, float twistAngle,
                          float deltaPinch) {
    RaiseTwoFingerGesture(kind, swipe, pairStartPosition, mid, delta, elapsed, 0.0f, swipeVector, twistAngle,
                          deltaPinch, distance);
  };
  // Ends the current step's state when another gesture takes over; restarts the action time.
  const auto takeOver = [&](GestureState ending) {
    // Passing false ends only the given state. The drag and swipe endings and PairEnded are left
    // for the real end of the pair.
    EndTwoFingerGesture(ending, false, pairStartPosition, mid, delta, elapsed, distance);
    actionStartTime = now;
  };

  // Cancelling either finger sends the pair to the ending branch below, even if the other finger
  // is still down.
  if (a.phase == TouchPhase::Canceled || b.phase == TouchPhase::Canceled) pairState = GestureState::Cancelled;

  if (a.phase != TouchPhase::Ended && b.phase != TouchPhase::Ended && pairState != GestureState::Cancelled) {
    // Only PairTouching can become a long press, so PairLongPressBegan is not repeated on later
    // frames and a running pinch or twist cannot turn into one.
    if (pairState == GestureState::PairTouching && elapsed >= longPressTime && IsFingerStationary(a) &&
        IsFingerStationary(b)) {
      pairState = GestureState::LongPressing;
      report(Kind::PairLongPressBegan, SwipeDirection::None, zero, 0.0f, 0.0f);
    }

    // Only the sign is used: above 0 the fingers move broadly the same way, below 0 against each
    // other. Unit directions (1, 0) and (0.6, 0.8) give 0.6; (1, 0) and (-1, 0) give -1.
    const float together = Vector2::Dot(a.deltaPosition.normalized(), b.deltaPosition.normalized());

    if (pinchEnabled && distance != previousDistance) {
      const float change = std::fabs(distance - previousDistance);
      bool pinching = true;
      // The threshold applies to one frame's change and only to entering the pinch. With a
      // threshold of 10, going from 200 to 212 starts it, and a following 212 to 213 is still
      // reported because the state is already Pinching.
      if (change >= pinchStartDistance) {
        pairState = GestureState::Pinching;
      } else if (pairState != GestureState::Pinching) {
        pinching = false;
      }
      if (pinching) {
        // pairState may have just been overwritten with Pinching, so the state to end is taken
        // from the previous frame.
        if (previousPairState != GestureState::Pinching) takeOver(previousPairState);
        const SwipeDirection s = GetSwipeDirection(a.pairStartPosition, a.position);
        // deltaPinch is unsigned and the kind carries the direction: 200 to 188 is PairPinchedIn
        // with 12.
        report(distance < previousDistance ? Kind::PairPinchedIn : Kind::PairPinchedOut, s, zero, 0.0f,
               change);
        pairState = GestureState::Pinching;
      }
    }

    if (twistEnabled) {
      bool twisting = true;
      if (std::fabs(TwistAngleOf(a, b)) > twistStartAngle) {
        // Uses pairState, not previousPairState, so that a pinch reported earlier in this same
        // frame is ended before the twist starts.
        if (pairState != GestureState::Twisting) takeOver(pairState);
        pairState = GestureState::Twisting;
      } else if (pairState != GestureState::Twisting) {
        twisting = false;
      }
      if (twisting) report(Kind::PairTwisted, SwipeDirection::None, zero, TwistAngleOf(a, b), 0.0f);
      // Refreshed after the angle is reported, which makes each twist angle the turn since the
      // last frame rather than since the start.
      a.oldPosition = a.position;
      b.oldPosition = b.position;
    }

    if (together > 0.0f) {
      if (pairPickedObject && !pairDragging) {
        if (pairState != GestureState::PairTouching) takeOver(pairState);
        report(Kind::PairDragBegan, SwipeDirection::None, zero, 0.0f, 0.0f);
        // Set after the Began report, so the first PairDragged follows it within the same frame.
        pairDragging = true;
      } else if (!pairPickedObject && !pairSwiping) {
        if (pairState != GestureState::PairTouching) takeOver(pairState);
        report(Kind::PairSwipeBegan, SwipeDirection::None, zero, 0.0f, 0.0f);
        pairSwiping = true;
      }
    } else if (together < 0.0f) {
      // With the flags cleared, drag and swipe reports stop until the fingers move together again,
      // which raises a new Began event.
      pairDragging = false;
      pairSwiping = false;
    }

    const SwipeDirection d = GetSwipeDirection(previousMidpoint, mid);
    if (pairDragging) report(Kind::PairDragged, d, delta, 0.0f, 0.0f);
    if (pairSwiping) report(Kind::PairSwiped, d, delta, 0.0f, 0.0f);
    report(Kind::PairHeld, d, delta, 0.0f, 0.0f);

    // These become the next frame's baselines and must stay after the reports, since the swipe
    // direction above still compares with the old midpoint.
    previousDistance = distance;
    previousMidpoint = mid;
    previousPairState = pairState;
  } else {
    // The flags and the picked object are cleared only after this call, because the ending reports
    // read them.
    EndTwoFingerGesture(pairState, true, pairStartPosition, mid, delta, elapsed, distance);
    pairState = GestureState::New;
    pairPickedObject = nullptr;
    pairDragging = false;
    pairSwiping = false;
  }
  pairFirst_ = nullptr;
  pairSecond_ = nullptr;
}

void TouchGestureEngine::EndTwoFingerGesture(GestureState state, bool finished, const Vector2& start,
                                             const Vector2& position, const Vector2& delta, float elapsed,
                                             float distance) {
  const Vector2 zero;
  Kind ending = Kind::None;
  switch (state) {
    case GestureState::PairTouching: {
      const int firstTaps = pairFirst_ ? pairFirst_->tapCount : 0;
      const int secondTaps = pairSecond_ ? pairSecond_->tapCount : 0;
      // One finger with more than one tap is enough: counts 1 and 2 give PairDoubleTapped, 1 and 1
      // give PairTapped.
      ending = firstTaps <= 1 && secondTaps <= 1 ? Kind::PairTapped : Kind::PairDoubleTapped;
      break;
    }
    case GestureState::LongPressing: ending = Kind::PairLongPressEnded; break;
    case GestureState::Pinching: ending = Kind::PairPinchEnded; break;
    case GestureState::Twisting: ending = Kind::PairTwistEnded; break;
    // A cancelled pair has no ending event of its own but still gets the closing reports below.
    default: break;
  }
  if (ending != Kind::None)
    RaiseTwoFingerGesture(ending, SwipeDirection::None, start, position, delta, elapsed, 0.0f, zero, 0.0f,
                          0.0f, distance);
  if (!finished) return;
  const SwipeDirection s = GetSwipeDirection(start, position);
  // Straight-line distance of the midpoint, not the path travelled: from (0, 0) to (30, 40) gives
  // length 50 and vector (30, 40).
  const float length = Vector2::Distance(start, position);
  if (pairDragging)
    RaiseTwoFingerGesture(Kind::PairDragEnded, s, start, position, delta, elapsed, length, position - start,
                          0.0f, 0.0f, distance);
  if (pairSwiping)
    RaiseTwoFingerGesture(Kind::PairSwipeEnded, s, start, position, delta, elapsed, length, position - start,
                          0.0f, 0.0f, distance);
  RaiseTwoFingerGesture(Kind::PairEnded, SwipeDirection::None, start, position, delta, elapsed, 0.0f, zero,
                        0.0f, 0.0f, distance);
}

void TouchGestureEngine::RaiseTwoFingerGesture(GestureEventKind kind, SwipeDirection swipe,
                                               const Vector2& start, const Vector2& position,
                                               const Vector2& delta, float actionTime, float swipeLength,
                                               const Vector2& swipeVector, float twistAngle, float deltaPinch,
                                               float distance) {
  if (kind == Kind::PairBegan) {
    // Decided once per pair, and only when both fingers are over the UI layer. The latch then
    // swallows every later report until the next PairBegan decides anew.
    overUiLatch = IsOverUiLayer(secondFingerIndex) && IsOverUiLayer(firstFingerIndex);
    if (overUiLatch) return;
  } else if (overUiLatch) {
    return;
  }

  const GestureInfoPtr info = NewReport();
  info->fingerIndex = -1;
  info->touchCount = 2;
  info->startPosition = start;
  info->position = position;
  info->deltaPosition = delta;
  info->actionTime = actionTime;
  info->swipe = swipe;
  info->swipeLength = swipeLength;
  info->swipeVector = swipeVector;
  info->deltaPinch = deltaPinch;
  info->twistAngle = twistAngle;
  info->twoFingerDistance = distance;
  const FingerRecordPtr& first = fingers[static_cast<std::size_t>(firstFingerIndex)];
  const FingerRecordPtr& second = fingers[static_cast<std::size_t>(secondFingerIndex)];
  // Reads the live slots, which a handler may have emptied during the frame, hence the fallback to
  // the second finger and then 0.
  info->deltaTime = first ? first->deltaTime : (second ? second->deltaTime : 0.0f);
  info->pickObject = kind == Kind::PairCanceled ? previousPairPickedObject : pairPickedObject;
  info->otherReceiver = messageTarget;
  info->isOverReservedArea = false;
  DeliverTwoFingerGesture(kind, info);
}

}  // namespace input
