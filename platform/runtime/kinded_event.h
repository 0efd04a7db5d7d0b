#pragma once
// KindedEvent: a process-wide event of one report kind of a subsystem (a gesture kind, a control's
// report kind), raised only by the class that reports it. Each kind has its own handler type
// (KindedHandler<Kind, Args...>), which only that kind's event accepts.
//
//   static inline KindedEvent<ButtonEventKind::ButtonPressed, VirtualButton, const std::string&>
//   ButtonPressed; ButtonPressed.Add({this, &Hud::OnPressed});               // kept until removed
//   subscription_ = ButtonPressed.Subscribe({this, &Hud::OnPressed});  // removed with subscription_
//
// Semantics (those of engine::Event):
//   Add        appends; the same handler added twice is called twice; a null handler is ignored.
//   Remove     takes out the last entry with the same target and function; nothing when none.
//   Subscribe  Add, and an EventSubscription that removes the entry when it is destroyed, so a
//              subscriber that holds it cannot leave a listener behind.
//   raise      calls the entries oldest first; adding or removing during a raise takes effect
//              from the next one. A handler that throws ends the raise; the exception goes on.
// Add, Remove and Subscribe are safe from any thread. The events are statics that live for the
// whole process and outlive every subscription.

#include <concepts>
#include <functional>
#include <type_traits>

#include "platform/runtime/event.h"

namespace engine {

template <auto Kind, class Raiser, class... Args>
class KindedEvent;

// A handler of the event of kind Kind: a member function bound to its target, or a free function.
// Two handlers are the same entry when they name the same target and the same function.
template <auto Kind, class... Args>
class KindedHandler {
 public:
  using Function = void (*)(Args...);

  KindedHandler() = default;  // no handler
  template <class T, class C>
  requires std::derived_from<T, C> &&
      (!std::is_const_v<T>)KindedHandler(T* target,
                                         void (C::*method)(Args...)) {  // NOLINT
    if (target && method)
      apply_ = [target, method](Event<Args...>& event, bool add) {
        add ? event.Add(target, method) : event.Remove(target, method);
      };
  }
  KindedHandler(Function function) {  // NOLINT: a free function converts implicitly
    if (function)
      apply_ = [function](Event<Args...>& event, bool add) {
        add ? event.Add(function) : event.Remove(function);
      };
  }

  [[nodiscard]] explicit operator bool() const noexcept { return static_cast<bool>(apply_); }

 private:
  template <auto, class, class...>
  friend class KindedEvent;
  std::function<void(Event<Args...>&, bool add)> apply_;
};

template <auto Kind, class Raiser, class... Args>
class KindedEvent {
 public:
  using Handler = KindedHandler<Kind, Args...>;
  static constexpr auto kind = Kind;

  constexpr KindedEvent() = default;

  void Add(const Handler& handler) {
    if (handler.apply_) handler.apply_(event_, true);
  }
  void Remove(const Handler& handler) {
    if (handler.apply_) handler.apply_(event_, false);
  }
  [[nodiscard]] EventSubscription Subscribe(const Handler& handler) {
    if (!handler) return {};
    Add(handler);
    return EventSubscription([this, handler] { Remove(handler); });
  }
  // Entries in the list now.
  [[nodiscard]] int Count() const { return event_.Count(); }
  // Empties the list (test fixtures only: the game never clears them).
  void ClearForTests() { event_.Clear(); }

 private:
  friend Raiser;
  void Raise(Args... args) const { event_.Raise(args...); }

  Event<Args...> event_;
};

}  // namespace engine
