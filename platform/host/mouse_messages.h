#pragma once
// Mouse messages to colliders: in the frame the left mouse button goes down, the collider the
// main camera's ray through the mouse position hits first gets OnMouseDown on every script of its
// object; in the frame the button goes up, that same object gets OnMouseUp, wherever the mouse
// is then. Without a main camera, or with no collider hit, nothing is sent. Runs at the start of
// the frame, after the input snapshot (service kMouseMessagesService); each call is guarded.

#include <string_view>

namespace engine {

class Engine;

inline constexpr std::string_view kMouseMessagesService = "mouse.messages";

void InstallMouseMessages(Engine& engine);
// Forgets the pressed object (test fixtures).
void ResetMouseMessagesForTests() noexcept;

}  // namespace engine
