#pragma once
// The game scene: the pets' yard with its slots, the main controller and every object, prefab,
// animator and interface element its scripts address. Registered under game::GameSceneName.

namespace scenes {

// Builds the scene's objects (the scene loader wakes them together once it returns).
void BuildGameScene();

}  // namespace scenes
