#include "scenes/game/scene_parts.h"

namespace scenes::game_scene {

void BuildTaskContent(game::MainGameController& /*c*/) {}

}  // namespace scenes::game_scene
