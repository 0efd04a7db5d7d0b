#include "scenes/game/scene_parts.h"

namespace scenes::game_scene {

void BuildShopContent(game::MainGameController& /*c*/) {}

}  // namespace scenes::game_scene
