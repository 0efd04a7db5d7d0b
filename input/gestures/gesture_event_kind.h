#pragma once
// The 35 gesture report kinds, declared once. The list gives the enum (values 1 to 35 in this
// order), the kinds' names (the broadcast message names), the static events and the listener
// template's handlers, so none of them can drift apart.

#include <string_view>

#include "platform/runtime/enum_names.h"

// X(Name) for each kind, in kind order 1..35: the two cancel reports, then the 33 gesture
// reports (INPUT_GESTURE_REPORT_KINDS, kinds 3..35).
#define INPUT_GESTURE_EVENT_KINDS(X) X(FingerCanceled) X(PairCanceled) INPUT_GESTURE_REPORT_KINDS(X)
#define INPUT_GESTURE_REPORT_KINDS(X) \
  X(FingerBegan)                      \
  X(FingerHeld)                       \
  X(FingerEnded)                      \
  X(FingerTapped)                     \
  X(FingerDoubleTapped)               \
  X(FingerLongPressBegan)             \
  X(FingerLongPressed)                \
  X(FingerLongPressEnded)             \
  X(FingerDragBegan)                  \
  X(FingerDragged)                    \
  X(FingerDragEnded)                  \
  X(FingerSwipeBegan)                 \
  X(FingerSwiped)                     \
  X(FingerSwipeEnded)                 \
  X(PairBegan)                        \
  X(PairHeld)                         \
  X(PairEnded)                        \
  X(PairTapped)                       \
  X(PairDoubleTapped)                 \
  X(PairLongPressBegan)               \
  X(PairLongPressed)                  \
  X(PairLongPressEnded)               \
  X(PairTwisted)                      \
  X(PairTwistEnded)                   \
  X(PairPinchedIn)                    \
  X(PairPinchedOut)                   \
  X(PairPinchEnded)                   \
  X(PairDragBegan)                    \
  X(PairDragged)                      \
  X(PairDragEnded)                    \
  X(PairSwipeBegan)                   \
  X(PairSwiped)                       \
  X(PairSwipeEnded)

#define INPUT_GESTURE_KIND_MEMBER(Name) Name,
// Expands the kind list before ENGINE_ENUM takes its members' texts.
#define INPUT_DECLARE_NAMED_ENUM(...) ENGINE_ENUM(__VA_ARGS__)

namespace input {

// None (0) is no kind: it only keeps the kinds at their values 1..35. RaiseEvent ignores it.
INPUT_DECLARE_NAMED_ENUM(GestureEventKind, None, INPUT_GESTURE_EVENT_KINDS(INPUT_GESTURE_KIND_MEMBER));

inline constexpr int kGestureEventKindFirst = 1;
inline constexpr int kGestureEventKindLast = 35;
static_assert(kGestureEventKindCount == kGestureEventKindLast + 1);
static_assert(static_cast<int>(GestureEventKind::FingerTapped) == 6);
static_assert(static_cast<int>(GestureEventKind::PairLongPressed) == 23);
static_assert(static_cast<int>(GestureEventKind::PairSwipeEnded) == 35);

// A report of one finger (kinds 1 and 3 to 16) rather than of a pair (2 and 17 to 35).
[[nodiscard]] constexpr bool IsFingerKind(GestureEventKind kind) {
  const int k = static_cast<int>(kind);
  return k == 1 || (k >= 3 && k <= 16);
}

}  // namespace input
