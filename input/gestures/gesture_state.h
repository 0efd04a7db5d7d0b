#pragma once
// The states of the gesture engine's two machines, and the named directions of a movement.

#include <cstdint>

namespace input {

// Shared by both machines. A finger uses Touching, Dragging, Swiping, New, LongPressing and
// Cancelled; a pair uses PairTouching, New, LongPressing, Pinching, Twisting and Cancelled.
enum class GestureState : std::int32_t {
  PairTouching = 0,  // a pair is down and nothing else has been recognised
  Dragging = 1,
  Swiping = 2,
  New = 3,
  LongPressing = 4,
  Pinching = 5,
  Twisting = 6,
  Cancelled = 7,
  Touching = 8,  // a single finger is down and nothing else has been recognised
};

// The direction a report carries. GetSwipeDirection never gives None; None marks reports that
// carry no direction.
enum class SwipeDirection : std::int32_t { None = 0, Left = 1, Right = 2, Up = 3, Down = 4, Other = 5 };

}  // namespace input
