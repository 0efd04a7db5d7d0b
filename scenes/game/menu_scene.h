#pragma once
// The menu scene: MainMenuController with its panels, switch buttons, links, quit confirmation and
// coins panel, the menu pet, the music (tagged PlayerTag), the backdrop's camera rig with
// MenuMapScroller, and an event system. Buttons call the controller's handlers by name.

namespace scenes {

// Builds the scene's objects into the scene being loaded.
void BuildMenuScene();

}  // namespace scenes
