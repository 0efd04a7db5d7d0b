#include "scenes/scenes.h"

namespace scenes {

// The game's scenes are added here as they are built.
void RegisterScenes() {}

}  // namespace scenes
