#pragma once
// The demonstration menu: the camera turns with a one-finger swipe and moves with two or three
// fingers held, among a ring of cubes; the menu panel explains it.

namespace scenes {

void BuildTouchDemoMenuScene();

}  // namespace scenes
