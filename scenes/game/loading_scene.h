#pragma once
// The loading scene, the program's start scene: the loading screen (SplashLoader with its
// animation and a progress label) and the advertisement manager, which lives on for the whole run.

namespace scenes {

// Builds the scene's objects into the scene being loaded.
void BuildLoadingScene();

}  // namespace scenes
