/*
 * Pairs each scene name with its builder and groups the pairs under one description at compile
 * time. The returned span views a constant with static storage, so it stays valid.
 */
#include "scenes/stock/utilities/stock_utility_scenes.h"

namespace scenes {
namespace {

constexpr std::string_view kUtilities =
    "the stock utilities: a route tracker, reflective water, a rolling ball";

constexpr SceneLine kStockUtilityLines[] = {
    {RouteTrackerDemoSceneName, BuildRouteTrackerDemoScene},
    {WaterDemoSceneName, BuildWaterDemoScene},
    {RollingBallDemoSceneName, BuildRollingBallDemoScene},
};

constexpr auto kStockUtilityScenes = SceneGroup(kUtilities, kStockUtilityLines);

}  // namespace

std::span<const SceneEntry> StockUtilitySceneTable() { return kStockUtilityScenes; }

}  // namespace scenes
