#include "scenes/screens/screen_demo_scenes.h"

#include <array>

namespace scenes {
namespace {

constexpr std::string_view kScreens =
    "the game's screen scripts: a pet variant builder, a scroll list popup, store labels and a snap "
    "selector, a door, spinners and a click spawner";

constexpr auto kScreenDemoScenes = std::to_array<SceneEntry>({
    {PetVariantDemoSceneName, BuildPetVariantDemoScene, kScreens},
    {ScrollListDemoSceneName, BuildScrollListDemoScene, kScreens},
    {ScreenWidgetsDemoSceneName, BuildScreenWidgetsDemoScene, kScreens},
    {ScreenScriptsDemoSceneName, BuildScreenScriptsDemoScene, kScreens},
});

}  // namespace

std::span<const SceneEntry> ScreenDemoSceneTable() { return kScreenDemoScenes; }

}  // namespace scenes
