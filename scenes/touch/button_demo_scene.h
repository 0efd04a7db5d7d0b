#pragma once
// Nine on-screen buttons, one at each anchor, over a dynamic joystick that a touch anywhere else
// summons to drive a cube: a press on a button is the button's alone.

namespace scenes {

void BuildButtonDemoScene();

}  // namespace scenes
