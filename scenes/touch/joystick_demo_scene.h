#pragma once
// The move joystick at the bottom left drives a cube; its settings panel edits it live, and a
// listener template hears its events.

namespace scenes {

void BuildJoystickDemoScene();

}  // namespace scenes
