/*
 * Turns the left mouse button and the modifier keys into finger records shaped like platform
 * touches. GetTouchCount decides how many fingers exist this frame, and GetMouseTouch fills the
 * record of one of them, taking its place from GetPointerPosition. The second finger's last place
 * stays in secondPosition, which both its lift and the switch to a fixed offset rely on.
 */
#include "input/gestures/gesture_input_simulator.h"

#include "input/gestures/touch_gesture_engine.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"

namespace input {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

namespace {
Vector2 MousePosition() { return Vector2(Input::mousePosition()); }
}  // namespace

bool GestureInputSimulator::MirrorKeyHeld() const {
  return Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(owner_->pinchTwistKey);
}
bool GestureInputSimulator::OffsetKeyHeld() const {
  return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(owner_->pairMoveKey);
}
bool GestureInputSimulator::EitherKeyPressed() const {
  return Input::GetKeyDown(KeyCode::LeftAlt) || Input::GetKeyDown(owner_->pinchTwistKey) ||
         Input::GetKeyDown(KeyCode::LeftControl) || Input::GetKeyDown(owner_->pairMoveKey);
}
bool GestureInputSimulator::EitherKeyReleased() const {
  return Input::GetKeyUp(KeyCode::LeftAlt) || Input::GetKeyUp(owner_->pinchTwistKey) ||
         Input::GetKeyUp(KeyCode::LeftControl) || Input::GetKeyUp(owner_->pairMoveKey);
}

int GestureInputSimulator::GetTouchCount(bool realTouches) const {
  if (realTouches || owner_->useTouchInput) return Input::touchCount();
  if (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) return 0;
  // A key released this frame still counts as a second finger, leaving a frame in which
  // GetMouseTouch can report that finger as Ended.
  return MirrorKeyHeld() || OffsetKeyHeld() || EitherKeyReleased() ? 2 : 1;
}

FingerRecordPtr GestureInputSimulator::GetMouseTouch(int fingerIndex, FingerRecordPtr record, float now) {
  const std::size_t i = fingerIndex == 1 ? 1 : 0;
  if (!record) {
    record = std::make_shared<FingerRecord>();
    // A fresh record defaults to PairTouching; New is the state that makes UpdateFinger start a
    // gesture.
    record->gestureState = GestureState::New;
  }
  FingerRecord& r = *record;

  // Must precede the button branches: once no key is held, GetPointerPosition(1) gives (-1, -1),
  // so the lift uses the last stored position.
  if (i == 1 && EitherKeyReleased()) {  // the second finger lifts
    r.fingerId = 1;
    r.position = secondPosition;
    r.deltaPosition = Vector2();
    r.tapCount = tapCounts[1];
    r.deltaTime = now - lastTimes[1];
    r.phase = TouchPhase::Ended;
    return record;
  }

  if (Input::GetMouseButton(0)) {
    r.fingerId = static_cast<int>(i);
    r.position = GetPointerPosition(static_cast<int>(i));
    // Clicks at 10.0, 10.3 and 10.6 s count 1, 2, 1. The test also runs while the button stays
    // down, so a press held past the window reports a count of 0.
    if (now - firstTapTimes[i] > kTapSeriesSeconds) tapCounts[i] = 0;
    // The second finger can also go down in the middle of a hold, when a key is pressed after the
    // button.
    if (Input::GetMouseButtonDown(0) || (i == 1 && EitherKeyPressed())) {
      r.position = GetPointerPosition(static_cast<int>(i));
      r.deltaPosition = Vector2();
      tapCounts[i] += 1;
      r.tapCount = tapCounts[i];
      startTimes[i] = now;
      lastTimes[i] = now;
      r.deltaTime = 0.0f;
      r.phase = TouchPhase::Began;
      if (i == 1) secondPosition = r.position;
      // Both fingers measure their next movement from where they went down.
      oldPositions[i] = r.position;
      if (tapCounts[i] == 1) firstTapTimes[i] = now;
      return record;
    }
    r.deltaPosition = r.position - oldPositions[i];
    r.tapCount = tapCounts[i];
    r.deltaTime = now - lastTimes[i];
    // Compares the squared length: a move of (0.6, 0.6) gives 0.72 and is Stationary, while (1, 0)
    // gives 1 and is Moved.
    r.phase = r.deltaPosition.sqrMagnitude() < 1.0f ? TouchPhase::Stationary : TouchPhase::Moved;
    oldPositions[i] = r.position;
    lastTimes[i] = now;
    return record;
  }

  if (Input::GetMouseButtonUp(0)) {
    r.fingerId = static_cast<int>(i);
    r.position = GetPointerPosition(static_cast<int>(i));
    r.deltaPosition = r.position - oldPositions[i];
    r.tapCount = tapCounts[i];
    r.deltaTime = now - lastTimes[i];
    r.phase = TouchPhase::Ended;
    oldPositions[i] = r.position;
    return record;
  }
  return nullptr;
}

Vector2 GestureInputSimulator::GetPointerPosition(int fingerIndex) {
  return fingerIndex == 0 ? MousePosition() : GetSecondFingerPosition();
}

Vector2 GestureInputSimulator::GetSecondFingerPosition() {
  const bool mirror = MirrorKeyHeld();
  const bool offset = OffsetKeyHeld();
  if (mirror && offset) {
    // The offset is taken once, because secondPosition follows the mouse afterwards; retaking it
    // every frame would cancel the mouse movement and freeze the finger. With the mouse at (300,
    // 200) and the finger at (100, 200) it is (200, 0), so moving the mouse to (310, 200) puts the
    // finger at (110, 200).
    if (!offsetLocked) {
      offsetLocked = true;
      secondOffset = MousePosition() - secondPosition;
    }
    return GetPairMovePosition();
  }
  if (mirror) {
    offsetLocked = false;
    return GetMirrorPosition();
  }
  if (offset) {
    offsetLocked = false;
    return GetPairMovePosition();
  }
  return Vector2(-1.0f, -1.0f);
}

Vector2 GestureInputSimulator::GetPairMovePosition() {
  const Vector2 mouse = MousePosition();
  const Vector2 second = mouse - secondOffset;
  mirrorCenter = Vector2((second.x + mouse.x) * 0.5f, (second.y + mouse.y) * 0.5f);
  secondPosition = second;
  return second;
}

Vector2 GestureInputSimulator::GetMirrorPosition() {
  const Vector2 mouse = MousePosition();
  Vector2 center = mirrorCenter;
  if (center.x == 0.0f && center.y == 0.0f)
    center = Vector2(static_cast<float>(engine::Screen::width()) * 0.5f,
                     static_cast<float>(engine::Screen::height()) * 0.5f);
  // About a centre of (400, 300), a mouse at (500, 350) gives (300, 250).
  const Vector2 second = center - (mouse - center);
  secondPosition = second;
  return second;
}

}  // namespace input
