#pragma once
// The stock-script demonstration scenes, registered after the touch-input ones. Each runs on its
// own with `petcare run --scene NAME`, driven by the on-screen controls (stock_demo_kit.h): drag
// the stick to walk, tap the jump button; the log reports where the character got to.
//   FootstepWalkerDemo     a first-person walker on ground with a ramp and a step (escape frees
//                          the cursor, a click locks it again)
//   RigidbodyWalkerDemo    a first-person rigid body walking by impulses, with a bobbing camera,
//                          on ground with a slope
//   AnimatedCharacterDemo  an animated character driven by the stick (C crouches, under the beam
//                          it stays down), followed by a second one on a navigation agent

#include <string_view>

namespace scenes {

inline constexpr std::string_view FootstepWalkerDemoSceneName = "FootstepWalkerDemo";
inline constexpr std::string_view RigidbodyWalkerDemoSceneName = "RigidbodyWalkerDemo";
inline constexpr std::string_view AnimatedCharacterDemoSceneName = "AnimatedCharacterDemo";

void BuildFootstepWalkerDemoScene();
void BuildRigidbodyWalkerDemoScene();
void BuildAnimatedCharacterDemoScene();

// Registers the three at the end of the build list; safe to call more than once.
void RegisterStockDemoScenes();

}  // namespace scenes
