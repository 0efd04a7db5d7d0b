#include "scenes/stock/characters/stock_demo_scenes.h"

#include <array>

namespace scenes {
namespace {

constexpr std::string_view kStock =
    "the stock characters, played with a drag stick at 150 150 and a jump button at 874 150";

constexpr auto kStockDemoScenes = std::to_array<SceneEntry>({
    {FootstepWalkerDemoSceneName, BuildFootstepWalkerDemoScene, kStock},
    {RigidbodyWalkerDemoSceneName, BuildRigidbodyWalkerDemoScene, kStock},
    {AnimatedCharacterDemoSceneName, BuildAnimatedCharacterDemoScene, kStock},
});

}  // namespace

std::span<const SceneEntry> StockDemoSceneTable() { return kStockDemoScenes; }

}  // namespace scenes
