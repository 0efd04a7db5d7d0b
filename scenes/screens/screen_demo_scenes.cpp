/*
 * Pairs the screen demonstrations' names with their builders and offers them as one family of the
 * scene table.
 */
#include "scenes/screens/screen_demo_scenes.h"

namespace scenes {
namespace {

constexpr std::string_view kScreens =
    "the game's screen scripts: a pet variant builder, a scroll list popup, store labels and a snap "
    "selector, a door, spinners and a click spawner";

constexpr SceneLine kScreenDemoLines[] = {
    {PetVariantDemoSceneName, BuildPetVariantDemoScene},
    {ScrollListDemoSceneName, BuildScrollListDemoScene},
    {ScreenWidgetsDemoSceneName, BuildScreenWidgetsDemoScene},
    {ScreenScriptsDemoSceneName, BuildScreenScriptsDemoScene},
};

// Built at compile time, with the static lifetime that the span returned below relies on.
// `announcesItself` stays false, so registration logs for these scenes.
constexpr auto kScreenDemoScenes = SceneGroup(kScreens, kScreenDemoLines);

}  // namespace

std::span<const SceneEntry> ScreenDemoSceneTable() { return kScreenDemoScenes; }

}  // namespace scenes
