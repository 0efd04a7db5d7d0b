#pragma once
// The stock-script demonstration scenes, listed after the particle scenes. Each runs on its
// own with `petcare run --scene NAME`, driven by the on-screen controls (stock_demo_kit.h): drag
// the stick to walk, tap the jump button; the log reports where the character got to and which
// way it faces, when that changes.
//   FootstepWalkerDemo     a first-person walker on ground with a ramp and a step
//   RigidbodyWalkerDemo    a first-person rigid body walking by impulses, with a bobbing camera,
//                          on ground with a slope
//                          (both: the mouse or the look pad turns the view, the strafe buttons
//                          step sideways, escape frees the cursor and a click locks it again, and
//                          the log says so)
//   AnimatedCharacterDemo  an animated character driven by the stick or the pace bar (C crouches,
//                          under the beam it stays down; the log says when it crouches and stands
//                          up), followed round the beam by a second one on a navigation agent

#include <span>
#include <string_view>

#include "scenes/scene_entry.h"

namespace scenes {

inline constexpr std::string_view FootstepWalkerDemoSceneName = "FootstepWalkerDemo";
inline constexpr std::string_view RigidbodyWalkerDemoSceneName = "RigidbodyWalkerDemo";
inline constexpr std::string_view AnimatedCharacterDemoSceneName = "AnimatedCharacterDemo";

void BuildFootstepWalkerDemoScene();
void BuildRigidbodyWalkerDemoScene();
void BuildAnimatedCharacterDemoScene();

// The three's lines of the program's scene table (scenes.h), in build order.
[[nodiscard]] std::span<const SceneEntry> StockDemoSceneTable();

}  // namespace scenes
