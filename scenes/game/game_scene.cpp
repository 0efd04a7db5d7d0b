#include "scenes/game/game_scene.h"

#include <fmt/format.h>

#include "game/ads/rewarded_ad_manager.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "game/menu/menu_names.h"
#include "platform/object/game_object.h"
#include "platform/runtime/log.h"
#include "scenes/game/scene_parts.h"

namespace scenes {

void BuildGameScene() {
  using engine::GameObject;
  // A run normally brings the advertisement manager from the loading scene; this copy serves a
  // game scene loaded on its own and destroys itself when one is already alive. It comes first so
  // that it is awake before the controller looks for it.
  GameObject::Create(std::string(game::AdManagerObjectName)).AddComponent<game::RewardedAdManager>();

  auto& controller = GameObject::Create(std::string(game::MainControllerObjectName))
                         .AddComponent<game::MainGameController>();
  game_scene::BuildCameras(controller);
  game_scene::BuildPets(controller);
  game_scene::BuildSlots(controller);
  game_scene::BuildWorldItems(controller);
  game_scene::BuildInterface(controller);
  game_scene::BuildSounds(controller);
  game_scene::BuildTaskContent(controller);
  game_scene::BuildTutorialContent(controller);
  game_scene::BuildCareItemContent(controller);
  game_scene::BuildShopContent(controller);
  game_scene::BuildLegacyDog();
  game_scene::BuildCourse(controller);
  game_scene::BuildTaskPicks(controller);
  game_scene::BuildWalkRoute(controller);
  game_scene::BuildTrackingTask(controller);
  game_scene::BuildCollectibles(controller);
  game_scene::LabelWorldObjects(controller);
  engine::Debug::Log(fmt::format("{}{}", game::SceneBuiltLogPrefix, game::GameSceneName));
}

}  // namespace scenes
