#include "scenes/scenes.h"

#include <string>

#include "game/controller/controller_names.h"
#include "game/menu/menu_names.h"
#include "platform/scene/scene_manager.h"
#include "scenes/demo_scenes.h"
#include "scenes/game_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/showcase_scene.h"
#include "scenes/stock_demo_scenes.h"
#include "scenes/stock_utilities/stock_utility_scenes.h"
#include "scenes/task_components_scene.h"
#include "tasks/scene/object_spawner.h"

namespace scenes {

// The game's scenes in build order: the loading scene is the start scene, then the menu, then the
// game. Registering again keeps each index.
void RegisterScenes() {
  engine::SceneRegistry::Register(std::string(game::LoadingSceneName), BuildLoadingScene);
  engine::SceneRegistry::Register(std::string(game::MenuSceneName), BuildMenuScene);
  engine::SceneRegistry::Register(std::string(game::GameSceneName), BuildGameScene);
  RegisterDemoScenes();  // after the game's scenes
  RegisterStockDemoScenes();
  RegisterStockUtilityScenes();
  engine::SceneRegistry::Register(std::string(ShowcaseSceneName), BuildShowcaseScene);
  engine::SceneRegistry::Register(std::string(TaskComponentsSceneName), BuildTaskComponentsScene);
  // Every scene gets one event system: its own, or one added when its build ends.
  engine::SceneRegistry::SetClosingStep(tasks::ObjectSpawner::EnsureEventSystem);
}

}  // namespace scenes
