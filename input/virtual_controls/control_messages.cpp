/*
 * Maps a ControlMessageMode to one of the receiver's three send calls, handing each the same
 * message, argument and options. The switch has no default, so a number outside 0 to 2 falls
 * through silently.
 */
#include "input/virtual_controls/control_messages.h"

namespace input {

void SendControlMessage(const engine::GameObject& receiver, ControlMessageMode mode, std::string_view message,
                        const engine::MessageArg& arg) {
  constexpr auto options = engine::SendMessageOptions::DontRequireReceiver;
  switch (mode) {
    case ControlMessageMode::SendMessage: receiver.SendMessage(message, arg, options); break;
    case ControlMessageMode::SendMessageUpwards: receiver.SendMessageUpwards(message, arg, options); break;
    case ControlMessageMode::BroadcastMessage: receiver.BroadcastMessage(message, arg, options); break;
  }
}

}  // namespace input
