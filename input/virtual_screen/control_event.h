#pragma once
// ControlEvent: the static events of the on-screen controls (VirtualButton's three, taking the
// button's object name, and VirtualJoystick's seven, taking a StickEventInfo) and of their
// virtual screen (GuiScaler's ScreenResized, taking nothing): kinded events (kinded_event.h),
// raised by the class of their kind (ControlRaiser, declared beside each kind).
//
//   VirtualJoystick::StickMoved.Add({this, &PetMover::OnStickMoved});
//   VirtualJoystick::StickMoved.Remove({this, &PetMover::OnStickMoved});
//   moved_ = VirtualJoystick::StickMoved.Subscribe({this, &PetMover::OnStickMoved});  // or held
//   void PetMover::OnStickMoved(const StickEventInfo& info) { ... info.joystickAxis ... }
//
// The lists live for the whole process and outlive every control: a subscriber removes what it
// added (as a rule when disabled and when destroyed), or holds the subscription that does.

#include "platform/runtime/kinded_event.h"

namespace input {

// The class that raises the events of a kind type.
template <class KindType>
struct ControlRaiser;

template <auto Kind, class... Args>
using ControlHandler = engine::KindedHandler<Kind, Args...>;
template <auto Kind, class... Args>
using ControlEvent = engine::KindedEvent<Kind, typename ControlRaiser<decltype(Kind)>::type, Args...>;

// Empty the control event lists and the scaler's (test fixtures only: the game never clears them).
void ResetVirtualControlsForTests();
void ResetGuiScalerForTests();

}  // namespace input
