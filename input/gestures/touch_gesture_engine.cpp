// The engine's start-up, frame update, polling and static operations. The two machines are in
// one_finger.cpp and two_finger.cpp, delivery in delivery.cpp, picking and area tests in
// picking.cpp.
#include "input/gestures/touch_gesture_engine.h"

#include <algorithm>
#include <cmath>

#include "input/gestures/picking.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/loop/time.h"
#include "platform/runtime/log.h"

namespace input {

using engine::Vector2;

// Runs the engine's frame: it counts the touches, refreshes the finger records in the slots, then
// steps the pair machine and after it the machine of each occupied slot. Init must run first,
// since it makes the simulator that counts the touches and claims the static instance. The records
// carry a gesture from one frame to the next, so polling matches them by finger id instead of
// making new ones. The static settings and queries reach the same state through Active(), and a
// changed setting is read at its next use.
engine::Ref<TouchGestureEngine> TouchGestureEngine::instance;

// Get() gives null both before the first Init and after the active engine was destroyed, so both
// cases end in the exception. Callers may use the reference without a check.
TouchGestureEngine& TouchGestureEngine::Active() {
  if (TouchGestureEngine* active = instance.Get()) return *active;
  throw engine::MissingReferenceError("There is no active TouchGestureEngine in the scene.");
}

void TouchGestureEngine::Init() {
  // Made before the instance is claimed, so an engine found through Active() has a simulator for
  // TouchCount() to use.
  inputSimulator = std::make_unique<GestureInputSimulator>(*this);
  if (!instance) instance = engine::Ref<TouchGestureEngine>(this);
  // A camera set in the scene is kept. A missing one is worth a warning only with pickOnTouch, but
  // PickObject warns again on every attempt.
  if (!pickCamera) {
    pickCamera = detail::FindMainCamera();
    if (!pickCamera && pickOnTouch) engine::Debug::LogWarning(NoPickCameraText);
  }
}

void TouchGestureEngine::Update() {
  // A second engine stops here, so the same touches are not reported twice.
  if (!gesturesEnabled || instance.Get() != this) return;
  const bool realTouches = !simulateTouches;
  // One clock value for the whole frame: every record and gesture of the frame is timed by it.
  const float now = engine::Time::realtimeSinceStartup();
  const int count = inputSimulator->GetTouchCount(realTouches);
  // Going from 2 touches to 1 or 3 cancels the pair here, from 2 to 0 does not. This runs before
  // polling, while the slots still hold the last frame's records.
  if (count >= 1 && count != 2 && previousTouchCount == 2)
    RaiseTwoFingerGesture(GestureEventKind::PairCanceled, SwipeDirection::None, {}, {}, {}, 0.0f, 0.0f, {},
                          0.0f, 0.0f, 0.0f);
  PollFingers(realTouches, count, now);
  // Copied before the branches below, the second of which clears pairPickedObject, so the value
  // from the start of the frame survives.
  previousPairPickedObject = pairPickedObject;
  if (twoFingerEnabled && count == 2) {
    UpdateTwoFingers(now);
  } else {
    // Also while pairs are off: a pair must not outlive them and resume without PairBegan.
    pairState = GestureState::New;
    pairPickedObject = nullptr;
    pairDragging = false;
    pairSwiping = false;
  }
  // A handler may empty slots on the way: each slot is read when its turn comes.
  for (int slot = 0; slot < kFingerSlots; ++slot)
    if (fingers[static_cast<std::size_t>(slot)]) UpdateFinger(slot, now);
  // Stored last, because the cancel test above needs the count of the frame before.
  previousTouchCount = count;
}

void TouchGestureEngine::PollFingers(bool realTouches, int count, float now) {
  // The copy keeps the old records alive and searchable once ClearFingers has emptied the slots.
  // If fingers 5 and 7 were in slots 0 and 1 and 5 lifts, 7 arrives as touch 0 and its record
  // moves to slot 0 with its gesture state intact.
  const std::array<FingerRecordPtr, kFingerSlots> last = fingers;
  if (realTouches || useTouchInput) {
    ClearFingers();
    const int tracked = std::min(count, kFingerSlots);
    for (int i = 0; i < tracked; ++i) {
      const engine::Touch touch = engine::Input::GetTouch(i);
      FingerRecordPtr record;
      for (const FingerRecordPtr& old : last) {
        if (old && old->fingerId == touch.fingerId) {
          record = old;
          break;
        }
      }
      if (record) {
        record->phase = touch.phase;
      } else {
        record = std::make_shared<FingerRecord>();
        record->fingerId = touch.fingerId;
        record->gestureState = GestureState::New;
        // A finger held down while set_Enabled(true) emptied the slots also comes through here,
        // perhaps reported as Moved, and still starts as a new one.
        record->phase = engine::TouchPhase::Began;
      }
      record->position = touch.position;
      record->deltaPosition = touch.deltaPosition;
      record->tapCount = touch.tapCount;
      record->deltaTime = touch.deltaTime;
      // The uncapped count: with 12 touches only 10 get a record, and those records say 12.
      record->touchCount = count;
      fingers[static_cast<std::size_t>(i)] = std::move(record);
    }
    return;
  }
  // The simulator has two fingers.
  const int simulated = std::min(count, 2);
  for (int j = 0; j < simulated; ++j) {
    FingerRecordPtr& slot = fingers[static_cast<std::size_t>(j)];
    // The slot's present record goes in and the result replaces it, so a null result empties the
    // slot. Hence the check on the next line.
    slot = inputSimulator->GetMouseTouch(j, slot, now);
    if (slot) slot->touchCount = count;
  }
}

void TouchGestureEngine::ClearFingers() { fingers.fill(nullptr); }

FingerRecordPtr TouchGestureEngine::GetFingerById(int fingerId) const {
  for (const FingerRecordPtr& record : fingers)
    if (record && record->fingerId == fingerId) return record;
  return nullptr;
}

int TouchGestureEngine::FindNextFinger(int after) const {
  // Passing -1 searches from slot 0, and the clamp keeps lower values from indexing before the
  // array.
  for (int slot = std::max(after + 1, 0); slot < kFingerSlots; ++slot)
    if (fingers[static_cast<std::size_t>(slot)]) return slot;
  // Also the answer when slot 9 is really occupied, so the result alone does not prove that a
  // finger was found.
  return kFingerSlots - 1;
}

bool TouchGestureEngine::IsFingerStationary(const FingerRecord& record) const {
  // Comparing squares saves the root. With the default radius of 25 the limit is 625: a move of
  // (15, 20) gives exactly 625 and is still, (16, 20) gives 656 and is not.
  return (record.position - record.startPosition).sqrMagnitude() <= stillRadius * stillRadius;
}

// The longer component picks the axis to test, and a tie goes to the horizontal one. At the
// default threshold of 0.85 a named direction may stray about 32 degrees from its axis: a move of
// (1, 3) has the unit vector (0.32, 0.95) and is Up, while (3, 4) gives (0.6, 0.8) and is Other.
SwipeDirection TouchGestureEngine::GetSwipeDirection(const Vector2& from, const Vector2& to) const {
  const Vector2 v = (to - from).normalized();
  const float t = swipeDirectionThreshold;
  if (std::fabs(v.y) > std::fabs(v.x)) {
    if (Vector2::Dot(v, Vector2(0.0f, 1.0f)) >= t) return SwipeDirection::Up;
    if (Vector2::Dot(v, Vector2(0.0f, -1.0f)) >= t) return SwipeDirection::Down;
    return SwipeDirection::Other;
  }
  if (Vector2::Dot(v, Vector2(1.0f, 0.0f)) >= t) return SwipeDirection::Right;
  if (Vector2::Dot(v, Vector2(-1.0f, 0.0f)) >= t) return SwipeDirection::Left;
  return SwipeDirection::Other;
}

float TouchGestureEngine::SignedAngle(const Vector2& a, const Vector2& b) {
  // Neither vector needs unit length, since both arguments scale by the same factor. From (1, 0)
  // to (0, 1) they are 1 and 0, which gives a quarter turn, +pi/2; swapping the vectors flips the
  // sign.
  return std::atan2(a.x * b.y - a.y * b.x, Vector2::Dot(a, b));
}

// ---- Static operations ----

bool TouchGestureEngine::Enabled() { return Active().gesturesEnabled; }
void TouchGestureEngine::set_Enabled(bool value) {
  TouchGestureEngine& active = Active();
  active.gesturesEnabled = value;
  // Records left from before the pause would otherwise resume their old gestures. Setting true on
  // an engine already enabled restarts its fingers as well.
  if (value) active.ClearFingers();
}
int TouchGestureEngine::TouchCount() {
  const TouchGestureEngine& active = Active();
  // Uses the same choice of source as Update, so both count alike.
  return active.inputSimulator->GetTouchCount(!active.simulateTouches);
}
engine::Ref<engine::Camera> TouchGestureEngine::PickCamera() { return Active().pickCamera; }
void TouchGestureEngine::set_PickCamera(const engine::Ref<engine::Camera>& camera) {
  Active().pickCamera = camera;
}
bool TouchGestureEngine::TwoFingerEnabled() { return Active().twoFingerEnabled; }
void TouchGestureEngine::set_TwoFingerEnabled(bool value) { Active().twoFingerEnabled = value; }
bool TouchGestureEngine::TwistEnabled() { return Active().twistEnabled; }
void TouchGestureEngine::set_TwistEnabled(bool value) { Active().twistEnabled = value; }
bool TouchGestureEngine::PinchEnabled() { return Active().pinchEnabled; }
void TouchGestureEngine::set_PinchEnabled(bool value) { Active().pinchEnabled = value; }
bool TouchGestureEngine::PickOnTouch() { return Active().pickOnTouch; }
void TouchGestureEngine::set_PickOnTouch(bool value) { Active().pickOnTouch = value; }
engine::Ref<engine::GameObject> TouchGestureEngine::MessageTarget() { return Active().messageTarget; }
void TouchGestureEngine::set_MessageTarget(const engine::Ref<engine::GameObject>& target) {
  Active().messageTarget = target;
}
float TouchGestureEngine::StillRadius() { return Active().stillRadius; }
void TouchGestureEngine::set_StillRadius(float pixels) { Active().stillRadius = pixels; }
float TouchGestureEngine::LongPressTime() { return Active().longPressTime; }
void TouchGestureEngine::set_LongPressTime(float seconds) { Active().longPressTime = seconds; }
float TouchGestureEngine::SwipeDirectionThreshold() { return Active().swipeDirectionThreshold; }
void TouchGestureEngine::set_SwipeDirectionThreshold(float value) {
  Active().swipeDirectionThreshold = value;
}
float TouchGestureEngine::PinchStartDistance() { return Active().pinchStartDistance; }
void TouchGestureEngine::set_PinchStartDistance(float pixels) { Active().pinchStartDistance = pixels; }
float TouchGestureEngine::TwistStartAngle() { return Active().twistStartAngle; }
void TouchGestureEngine::set_TwistStartAngle(float degrees) { Active().twistStartAngle = degrees; }
bool TouchGestureEngine::ReservedAreasEnabled() { return Active().reservedAreasEnabled; }
void TouchGestureEngine::set_ReservedAreasEnabled(bool value) { Active().reservedAreasEnabled = value; }

void TouchGestureEngine::AddReservedArea(const engine::Rect& area) { Active().reservedAreas.push_back(area); }

bool TouchGestureEngine::RemoveReservedArea(const engine::Rect& area) {
  std::vector<engine::Rect>& areas = Active().reservedAreas;
  // An area added twice needs two removals before it stops counting.
  const auto found = std::find(areas.begin(), areas.end(), area);
  if (found == areas.end()) return false;
  areas.erase(found);
  return true;
}

engine::Ref<engine::GameObject> TouchGestureEngine::GetPickedObjectAt(int fingerId) {
  const TouchGestureEngine& active = Active();
  const FingerRecordPtr record = active.GetFingerById(fingerId);
  // Casts a new ray at the finger's present position, whatever pickOnTouch says, so the result can
  // differ from the object picked at touch-down.
  return record ? active.PickObject(record->position) : engine::Ref<engine::GameObject>();
}

bool TouchGestureEngine::IsFingerInRect(bool guiSpace, const engine::Rect& rect) {
  const TouchGestureEngine& active = Active();
  for (const FingerRecordPtr& record : active.fingers) {
    if (!record) continue;
    // Unlike a reserved area, the rectangle is not scaled from the virtual screen; it must already
    // be in real pixels.
    const engine::Rect area =
        guiSpace ? FlipGuiRect(rect, static_cast<float>(engine::Screen::height())) : rect;
    return area.Contains(record->position);
  }
  return false;
}

Vector2 TouchGestureEngine::GetFingerPosition(int fingerId) {
  const FingerRecordPtr record = Active().GetFingerById(fingerId);
  return record ? record->position : Vector2();
}

void TouchGestureEngine::ResetFinger(int fingerId) {
  // The slot shares this record, so the write reaches the live finger. Only the state changes
  // here; the record stays in its slot and keeps its id and position.
  if (const FingerRecordPtr record = Active().GetFingerById(fingerId))
    record->gestureState = GestureState::New;
}

void ResetGesturesForTests() {
  // The engine object itself is not destroyed, but static operations throw until an Init claims
  // the instance again.
  TouchGestureEngine::instance = nullptr;
  ClearGestureEventsForTests();
}

}  // namespace input
