#pragma once
// GestureInputSimulator: the gesture engine's source of touch counts, and a touch screen made of
// the mouse and two keys, for machines without one.
//
//   left mouse button          finger 0, at the mouse position
//   + mirror key held          finger 1 mirrored about mirrorCenter (the screen centre while that
//                              is zero): moving the mouse pinches and twists
//   + offset key held          finger 1 at a fixed offset from the mouse: the pair drags or swipes
//   both keys held             freezes finger 1's offset where it stands, then moves the pair
//   releasing either key       lifts finger 1
// Mirror key: left Alt or the engine's pinchTwistKey; offset key: left Control or its pairMoveKey.
// Clicks within 0.5 s of the first click of a series count up (1, 2, 3...); the series restarts
// once 0.5 s have passed since its first click. Times are the engine's real time.
//
// The state persists across gestures: mirrorCenter keeps the last midpoint of the offset mode, so
// a later mirror gesture turns about that point.

#include <array>

#include "input/gestures/finger_record.h"
#include "platform/math/vector.h"

namespace input {

class TouchGestureEngine;

class GestureInputSimulator {
 public:
  // Seconds after the first click of a series within which clicks count up.
  static constexpr float kTapSeriesSeconds = 0.5f;

  // `owner` is the engine that holds this simulator and outlives it; its useTouchInput,
  // pinchTwistKey and pairMoveKey are read on every call.
  explicit GestureInputSimulator(const TouchGestureEngine& owner) : owner_(&owner) {}

  // Index 0: the first finger, 1: the second.
  std::array<engine::Vector2, 2> oldPositions{};
  std::array<int, 2> tapCounts{};
  std::array<float, 2> startTimes{};
  std::array<float, 2> lastTimes{};
  std::array<float, 2> firstTapTimes{};
  bool offsetLocked = false;
  engine::Vector2 secondOffset;
  engine::Vector2 secondPosition;
  engine::Vector2 mirrorCenter;

  // GetTouchCount(true): the platform's touch count.
  [[nodiscard]] int GetTouchCount() const { return GetTouchCount(true); }
  // With realTouches (or the engine's useTouchInput) the platform's touch count. Otherwise 0
  // unless the mouse button is held or released this frame; then 2 if either key is held or was
  // released this frame, else 1.
  [[nodiscard]] int GetTouchCount(bool realTouches) const;

  // The simulated record of finger 0 or 1 this frame, written into `record` (a new record in
  // state New when none is given); none when that finger is not down and not just lifted.
  FingerRecordPtr GetMouseTouch(int fingerIndex, FingerRecordPtr record, float now);

  // Finger 0: the mouse position; finger 1: GetSecondFingerPosition().
  engine::Vector2 GetPointerPosition(int fingerIndex);
  // Both keys: the offset mode with the offset fixed on first use; mirror key: GetMirrorPosition;
  // offset key: GetPairMovePosition; neither: (-1, -1).
  engine::Vector2 GetSecondFingerPosition();
  // The mouse minus secondOffset; stores it as secondPosition and the midpoint as mirrorCenter.
  engine::Vector2 GetPairMovePosition();
  // The mouse mirrored about mirrorCenter (the screen centre while that is zero); stored as
  // secondPosition.
  engine::Vector2 GetMirrorPosition();

 private:
  [[nodiscard]] bool MirrorKeyHeld() const;
  [[nodiscard]] bool OffsetKeyHeld() const;
  [[nodiscard]] bool EitherKeyPressed() const;
  [[nodiscard]] bool EitherKeyReleased() const;

  const TouchGestureEngine* owner_;
};

}  // namespace input
