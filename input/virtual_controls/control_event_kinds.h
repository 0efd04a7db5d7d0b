#pragma once
// The report kinds of the on-screen controls. A kind's member name is also the name of the engine
// message that reports it (NameOf(ButtonEventKind::ButtonPressed) == "ButtonPressed").

#include <cstdint>

#include "platform/runtime/enum_names.h"

namespace input {

// VirtualButton's reports: 0 pressed, 1 held (from the finger's second held report on),
// 2 released.
ENGINE_ENUM(ButtonEventKind, ButtonPressed, ButtonHeld, ButtonReleased);

// VirtualJoystick's reports:
//   StickMoveBegan     the axis leaves (0, 0) (event interactions only)
//   StickTouchBegan    a finger captures a static joystick
//   StickTouchEnded    the holding finger lifts or is released outside the zone
//   StickMoved         every frame while the axis is not (0, 0) (event interactions only)
//   StickMoveEnded     once when the axis returns to (0, 0)
//   StickTapped        the holding finger taps
//   StickDoubleTapped  the holding finger double-taps
ENGINE_ENUM(JoystickEventKind, StickMoveBegan, StickTouchBegan, StickTouchEnded, StickMoved, StickMoveEnded,
            StickTapped, StickDoubleTapped);

class VirtualButton;
class VirtualJoystick;
template <class KindType>
struct ControlRaiser;
template <>
struct ControlRaiser<ButtonEventKind> {
  using type = VirtualButton;
};
template <>
struct ControlRaiser<JoystickEventKind> {
  using type = VirtualJoystick;
};

static_assert(static_cast<int>(ButtonEventKind::ButtonReleased) == 2);
static_assert(static_cast<int>(JoystickEventKind::StickMoved) == 3);
static_assert(static_cast<int>(JoystickEventKind::StickDoubleTapped) == 6);

// How a control with message delivery sends its report to its receiver object, always without
// requiring a receiving method. Any other value sends nothing.
enum class ControlMessageMode : std::int32_t {
  SendMessage = 0,         // the receiver's components
  SendMessageUpwards = 1,  // the receiver, then each ancestor
  BroadcastMessage = 2,    // the receiver, then every descendant
};

}  // namespace input
