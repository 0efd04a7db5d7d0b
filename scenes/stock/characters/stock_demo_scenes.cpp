/*
 * Gathers the stock character scenes, names paired with build functions, into one table under a
 * shared description.
 */
#include "scenes/stock/characters/stock_demo_scenes.h"

namespace scenes {
namespace {

constexpr std::string_view kStock =
    "the stock characters, played with a drag stick at 150 150 and a jump button at 874 150";

constexpr SceneLine kStockDemoLines[] = {
    {FootstepWalkerDemoSceneName, BuildFootstepWalkerDemoScene},
    {RigidbodyWalkerDemoSceneName, BuildRigidbodyWalkerDemoScene},
    {AnimatedCharacterDemoSceneName, BuildAnimatedCharacterDemoScene},
};

constexpr auto kStockDemoScenes = SceneGroup(kStock, kStockDemoLines);

}  // namespace

// The span points into a constant of static lifetime, so callers may keep it.
std::span<const SceneEntry> StockDemoSceneTable() { return kStockDemoScenes; }

}  // namespace scenes
