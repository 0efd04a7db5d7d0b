/*
 * Turns the platform's touches into fingers that remember their start, previous position and age.
 * UpdateFingers rebuilds the tracked list once a frame and then raises OnFingerUp for lifted
 * fingers. GetFingers copies from that list, and the gesture functions compute centres, world
 * movement and pinch scale from whatever fingers the caller passes in.
 */
#include "platform/kits/touchkit/touch_kit.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "platform/input/input.h"
#include "platform/kits/kit_log.h"
#include "platform/loop/guard.h"

namespace engine::touchkit {
namespace {

struct Tracker {
  std::vector<Finger> fingers;  // down now, in the order their touches appeared
  std::function<bool(const Vector2&)> guiHitTest;
};

Tracker& Tracked() {
  static Tracker tracker;
  return tracker;
}

// A touch first seen moving, at (110, 50) with a delta of (10, 0), gets the start (100, 50) and
// already counts that frame's delta time as age.
Finger StartFinger(const Touch& touch, const Tracker& tracker) {
  Finger finger;
  finger.index = touch.fingerId;
  // A touch first seen after it moved started where it was before that move.
  const Vector2 start =
      touch.phase == TouchPhase::Began ? touch.position : touch.position - touch.deltaPosition;
  finger.startScreenPosition = start;
  finger.lastScreenPosition = start;
  finger.screenPosition = touch.position;
  finger.age = touch.phase == TouchPhase::Began ? 0.0f : touch.deltaTime;
  finger.tapCount = touch.tapCount;
  // Asked once, at the start point: a finger that later slides on or off the user interface keeps
  // this answer.
  finger.startedOverGui = tracker.guiHitTest && tracker.guiHitTest(start);
  return finger;
}

Vector3 AtDistance(const Vector2& screen, float distance) { return Vector3(screen.x, screen.y, distance); }

}  // namespace

std::vector<Finger> TouchKit::GetFingers(bool ignoreIfStartedOverGui, int requiredFingerCount) {
  std::vector<Finger> fingers;
  for (const Finger& finger : Tracked().fingers) {
    if (!(ignoreIfStartedOverGui && finger.startedOverGui)) fingers.push_back(finger);
  }
  // Counts what the filter left. With two fingers down, one of them started over the user
  // interface and ignored, a required count of 1 gives the other finger and 2 gives none.
  if (requiredFingerCount > 0 && static_cast<int>(fingers.size()) != requiredFingerCount) fingers.clear();
  return fingers;
}

bool TouchKit::GetCamera(Ref<Camera>& camera) {
  if (!camera) camera = Camera::main();
  return static_cast<bool>(camera);
}

void TouchKit::SetGuiHitTest(std::function<bool(const Vector2&)> hitTest) {
  Tracked().guiHitTest = std::move(hitTest);
}

void TouchKit::UpdateFingers() {
  Tracker& tracker = Tracked();
  std::vector<Finger> down;
  std::vector<Finger> lifted;
  for (const Touch& touch : Input::touches()) {
    auto known = std::find_if(tracker.fingers.begin(), tracker.fingers.end(),
                              [&](const Finger& f) { return f.index == touch.fingerId; });
    Finger finger;
    // Began on an id already tracked means the id is in use for a new touch, so the old start and
    // age must not carry over.
    if (known == tracker.fingers.end() || touch.phase == TouchPhase::Began) {
      finger = StartFinger(touch, tracker);
    } else {
      finger = *known;
      // Must come before the new position is stored, or every movement since the previous frame
      // would read as zero.
      finger.lastScreenPosition = finger.screenPosition;
      finger.screenPosition = touch.position;
      finger.age += touch.deltaTime;
    }
    // A touch first seen as it ends still makes a finger and gets its event.
    if (touch.phase == TouchPhase::Ended) {
      finger.up = true;
      lifted.push_back(finger);
    } else if (touch.phase != TouchPhase::Canceled) {
      down.push_back(finger);
    }
  }
  // Replaced before the events go out, so a handler calling GetFingers sees this frame's fingers
  // without the lifted ones. Fingers whose touch vanished drop out here as well.
  tracker.fingers = std::move(down);

  for (const Finger& finger : lifted) {
    KitLog::RecordEvent(fmt::format("TouchKit.OnFingerUp finger={} swipe={}", finger.index,
                                    finger.SwipeScreenDelta().ToString()));
    Guarded([&] { OnFingerUp.Raise(finger); });
  }
}

void TouchKit::ResetForTests() {
  OnFingerUp.Clear();
  Tracked() = Tracker{};
}

Vector2 TouchKitGestures::GetScreenCenter(const std::vector<Finger>& fingers) {
  if (fingers.empty()) return Vector2::zero;
  Vector2 sum;
  for (const Finger& f : fingers) sum += f.screenPosition;
  return sum / static_cast<float>(fingers.size());
}

Vector2 TouchKitGestures::GetLastScreenCenter(const std::vector<Finger>& fingers) {
  if (fingers.empty()) return Vector2::zero;
  Vector2 sum;
  for (const Finger& f : fingers) sum += f.lastScreenPosition;
  return sum / static_cast<float>(fingers.size());
}

// The camera reference is a copy, so falling back to the main camera does not change the caller's.
Vector3 TouchKitGestures::GetWorldDelta(const std::vector<Finger>& fingers, Ref<Camera> camera,
                                        float distance) {
  if (fingers.empty() || !TouchKit::GetCamera(camera)) return Vector3::zero;
  const Camera& view = *camera;
  Vector3 sum;
  for (const Finger& f : fingers) {
    sum += view.ScreenToWorldPoint(AtDistance(f.screenPosition, distance)) -
           view.ScreenToWorldPoint(AtDistance(f.lastScreenPosition, distance));
  }
  return sum / static_cast<float>(fingers.size());
}

// Fingers at x = 100 and 200 that move to 50 and 250 give sums of distances from the centre of 100
// before and 200 now, so the scale is 0.5. Both sums cover the same fingers, so dividing each by
// the count would change nothing.
float TouchKitGestures::GetPinchScale(const std::vector<Finger>& fingers, float wheelSensitivity) {
  if (fingers.size() >= 2) {
    const Vector2 center = GetScreenCenter(fingers);
    const Vector2 lastCenter = GetLastScreenCenter(fingers);
    float spread = 0.0f;
    float lastSpread = 0.0f;
    for (const Finger& f : fingers) {
      spread += Vector2::Distance(f.screenPosition, center);
      lastSpread += Vector2::Distance(f.lastScreenPosition, lastCenter);
    }
    return spread > 0.0f && lastSpread > 0.0f ? lastSpread / spread : 1.0f;
  }
  // Reached with fewer than two fingers, so a pinch takes precedence over the wheel. A sensitivity
  // of 0.1 gives 1.1 for a scroll up and 0.9 for a scroll down.
  if (wheelSensitivity != 0.0f) {
    const float scroll = Input::mouseScrollDelta().y;
    if (scroll > 0.0f) return 1.0f + wheelSensitivity;
    if (scroll < 0.0f) return 1.0f - wheelSensitivity;
  }
  return 1.0f;
}

}  // namespace engine::touchkit
