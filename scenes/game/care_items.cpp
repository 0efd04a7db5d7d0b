#include "scenes/game/scene_parts.h"

namespace scenes::game_scene {

void BuildCareItemContent(game::MainGameController& /*c*/) {}

}  // namespace scenes::game_scene
