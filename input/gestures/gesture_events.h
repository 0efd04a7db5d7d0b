#pragma once
// The 35 gesture events: process-wide multicast events, one per report kind, members of
// TouchGestureEngine (through GestureEventTable): TouchGestureEngine::FingerTapped and so on.
//
//   TouchGestureEngine::FingerTapped.Add({this, &MyScript::OnFingerTapped});
//   TouchGestureEngine::FingerTapped.Remove({this, &MyScript::OnFingerTapped});
//   void MyScript::OnFingerTapped(const GestureInfoPtr& info) { ... info->position ... }
//
// Each event has its own handler type (TouchGestureEngine::FingerTappedHandler), which only that
// event accepts. Semantics (those of engine::Event):
//   Add     appends; the same handler added twice is called twice; a null handler is ignored.
//   Remove  takes out the last entry with the same target and method; nothing when there is none.
//   raise   calls the entries oldest first, each with the same GestureInfo object; adding or
//           removing during a raise (also by one of its handlers) takes effect from the next one.
//           A handler that throws ends the raise and the exception goes on to the raiser.
// Add and Remove are safe from any thread; only the engine raises, on the main thread. The lists
// live for the whole process: the engine never fills or clears them, and a subscriber removes
// what it added (as a rule when disabled and when destroyed).

#include <concepts>
#include <functional>
#include <type_traits>

#include "input/gestures/gesture_event_kind.h"
#include "input/gestures/gesture_info.h"
#include "platform/runtime/event.h"

namespace input {

class TouchGestureEngine;
template <GestureEventKind K>
class GestureEvent;

namespace detail {
using GestureInfoEvent = engine::Event<const GestureInfoPtr&>;
}

// A handler of the event of kind K: a member function bound to its target, or a free function.
// Two handlers are the same entry when they name the same target and the same function.
template <GestureEventKind K>
class GestureHandler {
 public:
  using Function = void (*)(const GestureInfoPtr&);

  GestureHandler() = default;  // no handler
  template <class T, class C>
  requires std::derived_from<T, C> &&
      (!std::is_const_v<T>)GestureHandler(T* target,
                                          void (C::*method)(const GestureInfoPtr&)) {  // NOLINT: brace-made
    if (target && method)
      apply_ = [target, method](detail::GestureInfoEvent& event, bool add) {
        add ? event.Add(target, method) : event.Remove(target, method);
      };
  }
  GestureHandler(Function function) {  // NOLINT
    if (function)
      apply_ = [function](detail::GestureInfoEvent& event, bool add) {
        add ? event.Add(function) : event.Remove(function);
      };
  }

  [[nodiscard]] explicit operator bool() const noexcept { return static_cast<bool>(apply_); }

 private:
  friend class GestureEvent<K>;
  std::function<void(detail::GestureInfoEvent&, bool add)> apply_;
};

// The event of one report kind.
template <GestureEventKind K>
class GestureEvent {
 public:
  using Handler = GestureHandler<K>;
  static constexpr GestureEventKind kind = K;

  constexpr GestureEvent() = default;

  void Add(const Handler& handler) {
    if (handler.apply_) handler.apply_(event_, true);
  }
  void Remove(const Handler& handler) {
    if (handler.apply_) handler.apply_(event_, false);
  }
  // Entries in the list now.
  [[nodiscard]] int Count() const { return event_.Count(); }

 private:
  friend class TouchGestureEngine;
  friend void ClearGestureEventsForTests();
  void Raise(const GestureInfoPtr& info) const { event_.Raise(info); }
  void Clear() { event_.Clear(); }

  detail::GestureInfoEvent event_;
};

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
