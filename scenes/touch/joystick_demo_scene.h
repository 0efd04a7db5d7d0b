#pragma once
// The move joystick at the bottom left drives a cube; its settings panel edits it live.

namespace scenes {

void BuildJoystickDemoScene();

}  // namespace scenes
