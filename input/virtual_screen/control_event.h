#pragma once
// ControlEvent: the static events of the on-screen controls (VirtualButton's three, taking the
// button's object name, and VirtualJoystick's seven, taking a StickEventInfo) and of their
// virtual screen (GuiScaler's ScreenResized, taking nothing).
//
//   VirtualJoystick::StickMoved.Add({this, &PetMover::OnStickMoved});
//   VirtualJoystick::StickMoved.Remove({this, &PetMover::OnStickMoved});
//   void PetMover::OnStickMoved(const StickEventInfo& info) { ... info.joystickAxis ... }
//
// Each event has its own handler type (VirtualJoystick::StickMovedHandler), which only that event
// accepts. Semantics (those of engine::Event):
//   Add     appends; the same handler added twice is called twice; a null handler is ignored.
//   Remove  takes out the last entry with the same target and method; nothing when there is none.
//   raise   calls the entries oldest first; adding or removing during a raise takes effect from
//           the next one. A handler that throws ends the raise and the exception goes on to the
//           control's current message call.
// The lists live for the whole process and outlive every control: a subscriber removes what it
// added (as a rule when disabled and when destroyed). Only the controls and the scaler raise them.

#include <concepts>
#include <functional>
#include <type_traits>

#include "platform/runtime/event.h"

namespace input {

class GuiScaler;
class VirtualButton;
class VirtualJoystick;
template <auto Kind, class... Args>
class ControlEvent;

// Empty the control event lists and the scaler's (test fixtures only: the game never clears them).
void ResetVirtualControlsForTests();
void ResetGuiScalerForTests();

// A handler of the event of report kind Kind: a member function bound to its target, or a free
// function. Two handlers are the same entry when they name the same target and function.
template <auto Kind, class... Args>
class ControlHandler {
 public:
  using Function = void (*)(Args...);

  ControlHandler() = default;  // no handler
  template <class T, class C>
  requires std::derived_from<T, C> &&
      (!std::is_const_v<T>)ControlHandler(T* target,
                                          void (C::*method)(Args...)) {  // NOLINT
    if (target && method)
      apply_ = [target, method](engine::Event<Args...>& event, bool add) {
        add ? event.Add(target, method) : event.Remove(target, method);
      };
  }
  ControlHandler(Function function) {  // NOLINT: a free function converts implicitly
    if (function)
      apply_ = [function](engine::Event<Args...>& event, bool add) {
        add ? event.Add(function) : event.Remove(function);
      };
  }

  [[nodiscard]] explicit operator bool() const noexcept { return static_cast<bool>(apply_); }

 private:
  friend class ControlEvent<Kind, Args...>;
  std::function<void(engine::Event<Args...>&, bool add)> apply_;
};

template <auto Kind, class... Args>
class ControlEvent {
 public:
  using Handler = ControlHandler<Kind, Args...>;
  static constexpr auto kind = Kind;

  constexpr ControlEvent() = default;

  void Add(const Handler& handler) {
    if (handler.apply_) handler.apply_(event_, true);
  }
  void Remove(const Handler& handler) {
    if (handler.apply_) handler.apply_(event_, false);
  }
  // Entries in the list now.
  [[nodiscard]] int Count() const { return event_.Count(); }

 private:
  friend class GuiScaler;
  friend class VirtualButton;
  friend class VirtualJoystick;
  friend void ResetVirtualControlsForTests();
  friend void ResetGuiScalerForTests();
  void Raise(Args... args) const { event_.Raise(args...); }
  void Clear() { event_.Clear(); }

  engine::Event<Args...> event_;
};

}  // namespace input
