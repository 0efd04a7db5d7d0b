#pragma once
// Every scene of the program, registered in build order (the first is the start scene).

namespace scenes {

// Registers each scene with the engine's scene registry; safe to call more than once.
void RegisterScenes();

}  // namespace scenes
