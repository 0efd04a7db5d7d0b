#pragma once
// The driver side of Input: the program's input script and the tests set the device state here,
// and the frame loop turns it into the frame's snapshot with BeginFrame. Nothing here reads a
// clock; time only comes in through BeginFrame.
//
// Touches, per finger (events fed between two frames are reported one per frame, in order):
//   TouchDown  the finger goes down: reported Began (tap count set now), delta 0, deltaTime 0.
//   TouchMove  the finger is at a new place; several moves before one frame merge into one
//              report: Moved if the position differs from the last report, else Stationary.
//   TouchUp    the finger lifts: reported Ended at its last position, then removed.
//   no event   a finger that is down reads Stationary.
//   SetTouch   reports exactly the given phase and position in the coming frame (replacing an
//              earlier SetTouch of the same finger not yet reported). A finger not down may
//              appear in any phase; Began for a finger that is down starts a new touch in its
//              place; Ended and Canceled are reported once, then the touch is removed.
// A move or lift of a finger that is not down logs a warning and is ignored.
//
// Taps: a touch that begins within kTapSeconds and kTapPixels of where and when the previous
// touch ended continues that touch's tap count, else its count is 1. A canceled touch ends the
// chain.

#include "platform/input/input.h"
#include "platform/input/key_code.h"
#include "platform/math/vector.h"

namespace engine {

class InputFeed {
 public:
  InputFeed() = delete;

  static constexpr float kTapSeconds = 0.5f;
  static constexpr float kTapPixels = 40.0f;

  static void SetTouch(int fingerId, TouchPhase phase, Vector2 position);
  static void TouchDown(int fingerId, Vector2 position);
  static void TouchMove(int fingerId, Vector2 position);
  static void TouchUp(int fingerId);

  // Pixels, origin bottom-left.
  static void SetMousePosition(Vector2 position);
  // Buttons 0 .. 6; another index throws ArgumentError.
  static void SetMouseButton(int button, bool down);
  // A key code outside the table throws ArgumentError.
  static void SetKey(KeyCode key, bool down);
  // In g; kept until changed.
  static void SetAcceleration(Vector3 acceleration);
  // The scroll of the coming frame only (y: wheel notches).
  static void SetScroll(Vector2 delta);

  // Called by the frame loop once at the start of every frame with the frame's unscaled seconds:
  // takes the snapshot every Input query of the frame reads.
  static void BeginFrame(float unscaledDeltaTime);

  // Forgets all fed and snapshot state and restores Input's switches to their defaults.
  static void Reset();
};

}  // namespace engine
