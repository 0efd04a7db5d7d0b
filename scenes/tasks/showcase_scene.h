#pragma once
// The dog showcase: the dog models on a stage, the presentation buttons (next model, the five
// mode buttons, speed, material, blend shape) and the orbiting camera rig.

#include <string_view>

namespace scenes {

inline constexpr std::string_view ShowcaseSceneName = "Showcase";

// The dog models, in showcase order.
inline constexpr std::string_view ShowcaseModelNames[] = {"Corgi", "Beagle", "Husky"};

// The scene's buttons besides the mode buttons (which carry the switcher's button names).
inline constexpr std::string_view NextModelButtonName = "NextModelButton";
inline constexpr std::string_view SpeedButtonName = "SpeedButton";
inline constexpr std::string_view MaterialButtonName = "MaterialButton";
inline constexpr std::string_view ShapeButtonName = "ShapeButton";

void BuildShowcaseScene();

}  // namespace scenes
