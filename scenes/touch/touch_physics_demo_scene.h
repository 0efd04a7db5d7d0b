#pragma once
// Balls on a floor to tap, drag, throw and pinch; a touch on empty space spawns another.

namespace scenes {

void BuildTouchPhysicsDemoScene();

}  // namespace scenes
