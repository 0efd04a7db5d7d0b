#pragma once
// The 35 gesture events: process-wide multicast events, one per report kind, members of
// TouchGestureEngine (through GestureEventTable): TouchGestureEngine::FingerTapped and so on.
//
//   TouchGestureEngine::FingerTapped.Add({this, &MyScript::OnFingerTapped});
//   TouchGestureEngine::FingerTapped.Remove({this, &MyScript::OnFingerTapped});
//   tapped_ = TouchGestureEngine::FingerTapped.Subscribe({this, &MyScript::OnFingerTapped});
//   void MyScript::OnFingerTapped(const GestureInfoPtr& info) { ... info->position ... }
//
// Each event has its own handler type (TouchGestureEngine::FingerTappedHandler), which only that
// event accepts. Semantics (those of engine::Event):
//   Add     appends; the same handler added twice is called twice; a null handler is ignored.
//   Remove  takes out the last entry with the same target and method; nothing when there is none.
//   raise   calls the entries oldest first, each with the same GestureInfo object; adding or
//           removing during a raise (also by one of its handlers) takes effect from the next one.
//           A handler that throws ends the raise and the exception goes on to the raiser.
//   Subscribe  Add, and a subscription object that removes the entry when it is destroyed.
// Add and Remove are safe from any thread; only the engine raises, on the main thread. The lists
// live for the whole process: the engine never fills or clears them, and a subscriber removes
// what it added (as a rule when disabled and when destroyed), or holds the subscription.

#include "input/gestures/gesture_event_kind.h"
#include "input/gestures/gesture_info.h"
#include "platform/runtime/kinded_event.h"

namespace input {

class TouchGestureEngine;

// The handler and the event of one report kind (kinded_event.h), raised by TouchGestureEngine.
template <GestureEventKind K>
using GestureHandler = engine::KindedHandler<K, const GestureInfoPtr&>;
template <GestureEventKind K>
using GestureEvent = engine::KindedEvent<K, TouchGestureEngine, const GestureInfoPtr&>;

// The 35 events and their handler types, in kind order (FingerCanceled first, PairSwipeEnded
// last). TouchGestureEngine derives from this, so they read TouchGestureEngine::FingerTapped.
struct GestureEventTable {
#define INPUT_GESTURE_EVENT_MEMBER(Name)                        \
  using Name##Handler = GestureHandler<GestureEventKind::Name>; \
  static inline GestureEvent<GestureEventKind::Name> Name;
  INPUT_GESTURE_EVENT_KINDS(INPUT_GESTURE_EVENT_MEMBER)
#undef INPUT_GESTURE_EVENT_MEMBER

  // Entries of the event of `kind`; 0 for a value that is no kind.
  [[nodiscard]] static int HandlerCount(GestureEventKind kind);
};

// Empties all 35 lists (test fixtures only: the game never clears them).
void ClearGestureEventsForTests();

}  // namespace input
