#pragma once
// GestureInfo: the argument of every gesture report. The engine makes a new one for each report
// and hands the same object to every receiver of that report (message receivers first, then the
// event's handlers), so a change one receiver makes is seen by those after it. Receivers may keep
// it; the engine keeps no reference once the report is delivered.
//
// Positions are screen pixels, origin bottom-left, y up. Which report fills which field:
//   field                one-finger reports                     pair reports
//   fingerIndex          the platform's finger id (not a slot)  -1
//   touchCount           touches when the finger was polled     2
//   startPosition        start of the finger's gesture          midpoint when the pair began
//   position             the finger's position                  current midpoint
//   deltaPosition        the platform's frame movement          the midpoint's frame movement
//   actionTime           seconds since the engine's last gesture start (0 in Began / Canceled)
//   deltaTime            the touch's delta time                 the first finger's (else second's)
//   swipe                the direction where the report carries one, else None
//   swipeLength          length of a finished drag or swipe, else 0
//   swipeVector          frame movement in per-frame reports, start-to-end in drag / swipe ends
//   deltaPinch           0                                      pinch: |change of distance| (> 0)
//   twistAngle           0                                      PairTwisted: degrees, CCW positive
//   twoFingerDistance    0                                      distance between the fingers
//   pickObject           object picked at touch-down            object both fingers picked
//   otherReceiver        the engine's messageTarget
//   isOverReservedArea   inside a reserved screen area          false
// PairCanceled carries zero positions, times and measures.

#include <cstdint>
#include <memory>

#include "input/gestures/gesture_state.h"
#include "platform/math/geometry.h"
#include "platform/math/vector.h"
#include "platform/object/game_object.h"

namespace input {

class GestureInfo {
 public:
  std::int32_t fingerIndex = 0;
  std::int32_t touchCount = 0;
  engine::Vector2 startPosition;
  engine::Vector2 position;
  engine::Vector2 deltaPosition;
  float actionTime = 0.0f;  // seconds
  float deltaTime = 0.0f;   // seconds
  SwipeDirection swipe = SwipeDirection::None;
  float swipeLength = 0.0f;  // pixels
  engine::Vector2 swipeVector;
  float deltaPinch = 0.0f;         // pixels
  float twistAngle = 0.0f;         // degrees
  float twoFingerDistance = 0.0f;  // pixels
  engine::Ref<engine::GameObject> pickObject;
  engine::Ref<engine::GameObject> otherReceiver;
  bool isOverReservedArea = false;

  // The world point under `position` through the engine's picking camera, `depth` world units in
  // front of it; with worldDepth, depth is a world z coordinate (for a camera looking along +z).
  // Throws MissingReferenceError without an active engine or picking camera.
  [[nodiscard]] engine::Vector3 GetTouchToWorldPoint(float depth, bool worldDepth) const;
  // The direction of swipeVector in degrees: 0 right, 90 up, 180 (or -180) left, -90 down; 0 for
  // a zero vector.
  [[nodiscard]] float GetSwipeOrDragAngle() const;
  // Whether `position` lies in the rectangle (half-open). With guiSpace the rectangle is in GUI
  // pixels (origin top-left) and is flipped to the screen first; it is not scaled.
  [[nodiscard]] bool IsInRect(bool guiSpace, const engine::Rect& rect) const;
  // `position` as fractions of the screen's width and height.
  [[nodiscard]] engine::Vector2 NormalizedPosition() const;
};

// How reports are passed: one shared, mutable object per report.
using GestureInfoPtr = std::shared_ptr<GestureInfo>;

// Radians to degrees, as the gesture code converts angles.
inline constexpr float kGestureRadToDeg = 57.29578f;

// A GUI rectangle (origin top-left) as a screen rectangle (origin bottom-left) of a screen
// `screenHeight` pixels high: same x, width and height, y = screenHeight - y - height.
[[nodiscard]] engine::Rect FlipGuiRect(const engine::Rect& rect, float screenHeight);

}  // namespace input
