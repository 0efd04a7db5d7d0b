#pragma once
// The touch-input demonstration scenes, listed after the game's scenes. Each runs on its own with
// `petcare run --scene NAME`; their back buttons lead to the demonstration menu.

#include <span>
#include <string_view>

#include "input/demos/demo_names.h"
#include "scenes/scene_entry.h"

namespace scenes {

inline constexpr std::string_view TouchDemoMenuSceneName = input::DemoMenuSceneName;
inline constexpr std::string_view TouchPhysicsDemoSceneName = "TouchPhysicsDemo";
inline constexpr std::string_view TouchManipulateDemoSceneName = "TouchManipulateDemo";
inline constexpr std::string_view TouchPairDemoSceneName = "TouchPairDemo";
inline constexpr std::string_view TouchLayerDemoSceneName = "TouchLayerDemo";
inline constexpr std::string_view StrokeGestureDemoSceneName = "StrokeGestureDemo";
inline constexpr std::string_view JoystickDemoSceneName = "JoystickDemo";
inline constexpr std::string_view ButtonDemoSceneName = "ButtonDemo";

// The touch demonstrations' lines of the program's scene table (scenes.h), in build order.
[[nodiscard]] std::span<const SceneEntry> TouchDemoSceneTable();

}  // namespace scenes
