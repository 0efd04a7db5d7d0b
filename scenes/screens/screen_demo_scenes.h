#pragma once
// The demonstration scenes of the game's screen scripts, which no scene of the game carries,
// listed after the stock utilities. Each runs on its own with `petcare run --scene NAME`:
//   PetVariantDemo      buttons choose a pet's kind, colour, extra part and heart count; each
//                       rebuilds the shown pet, and its hearts appear one by one (down arrow
//                       replays them)
//   ScrollListDemo      a button opens a scrolling list of pets; a tap on a row picks it and the
//                       list goes; scrolling the list logs its position
//   ScreenWidgetsDemo   the coin count and the selected pet from the save, a selector that snaps
//                       to the nearest of five items, and the "more games" link
//   ScreenScriptsDemo   a door that the F key opens while the visitor the joystick walks stands at
//                       it, a pinwheel, a wobbling flower, a scrolling belt, flowers planted by a
//                       click on the lawn

#include <span>
#include <string_view>

#include "scenes/scene_entry.h"

namespace scenes {

inline constexpr std::string_view PetVariantDemoSceneName = "PetVariantDemo";
inline constexpr std::string_view ScrollListDemoSceneName = "ScrollListDemo";
inline constexpr std::string_view ScreenWidgetsDemoSceneName = "ScreenWidgetsDemo";
inline constexpr std::string_view ScreenScriptsDemoSceneName = "ScreenScriptsDemo";

void BuildPetVariantDemoScene();
void BuildScrollListDemoScene();
void BuildScreenWidgetsDemoScene();
void BuildScreenScriptsDemoScene();

// The screen-script demonstrations' lines of the program's scene table (scenes.h), in build order.
[[nodiscard]] std::span<const SceneEntry> ScreenDemoSceneTable();

}  // namespace scenes
