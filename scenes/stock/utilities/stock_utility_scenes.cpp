#include "scenes/stock/utilities/stock_utility_scenes.h"

#include <array>

namespace scenes {
namespace {

constexpr std::string_view kUtilities =
    "the stock utilities: a route tracker, reflective water, a rolling ball";

constexpr auto kStockUtilityScenes = std::to_array<SceneEntry>({
    {RouteTrackerDemoSceneName, BuildRouteTrackerDemoScene, kUtilities},
    {WaterDemoSceneName, BuildWaterDemoScene, kUtilities},
    {RollingBallDemoSceneName, BuildRollingBallDemoScene, kUtilities},
});

}  // namespace

std::span<const SceneEntry> StockUtilitySceneTable() { return kStockUtilityScenes; }

}  // namespace scenes
