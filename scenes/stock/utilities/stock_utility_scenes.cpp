#include "scenes/stock/utilities/stock_utility_scenes.h"

#include <string>

#include "platform/scene/scene_manager.h"

namespace scenes {

void RegisterStockUtilityScenes() {
  engine::SceneRegistry::Register(std::string(RouteTrackerDemoSceneName), BuildRouteTrackerDemoScene);
  engine::SceneRegistry::Register(std::string(WaterDemoSceneName), BuildWaterDemoScene);
  engine::SceneRegistry::Register(std::string(RollingBallDemoSceneName), BuildRollingBallDemoScene);
}

}  // namespace scenes
