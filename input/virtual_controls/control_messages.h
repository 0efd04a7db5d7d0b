#pragma once
// Message delivery of the on-screen controls, and the texts they share with scene content.

#include <string_view>

#include "input/virtual_controls/control_event_kinds.h"
#include "platform/object/game_object.h"

namespace input {

// The object name of the on-screen move joystick, which the pet controls listen for.
inline constexpr std::string_view MoveJoystickName = "MoveJoystick";

// Error line of a control with message delivery and no receiver: prefix + the control's object
// name + suffix, once per report.
inline constexpr std::string_view ButtonMissingReceiverPrefix = "VirtualButton '";
inline constexpr std::string_view JoystickMissingReceiverPrefix = "VirtualJoystick '";
inline constexpr std::string_view MissingReceiverSuffix =
    "' sends its reports as messages but has no receiver; the report is dropped.";

// Sends `message` with `arg` to `receiver` by `mode`, not requiring a receiving method; a mode
// that is none of the three sends nothing.
void SendControlMessage(const engine::GameObject& receiver, ControlMessageMode mode, std::string_view message,
                        const engine::MessageArg& arg);

}  // namespace input
