#include "scenes/stock/characters/stock_demo_scenes.h"

#include <string>

#include "platform/scene/scene_manager.h"

namespace scenes {

void RegisterStockDemoScenes() {
  using engine::SceneRegistry;
  SceneRegistry::Register(std::string(FootstepWalkerDemoSceneName), BuildFootstepWalkerDemoScene);
  SceneRegistry::Register(std::string(RigidbodyWalkerDemoSceneName), BuildRigidbodyWalkerDemoScene);
  SceneRegistry::Register(std::string(AnimatedCharacterDemoSceneName), BuildAnimatedCharacterDemoScene);
}

}  // namespace scenes
