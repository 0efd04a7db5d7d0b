#pragma once
// The utility scripts of the effect scenes at work: a browser of effect prefabs in the GUI, an
// orbiting camera, a pointer spawner over the floor with key selection, a timed random spawner,
// movers, rotators, corner markers, a delayed banner and fading legacy emitters. Once a second the
// scene logs the shown effect and the selected prefab.

#include <string_view>

namespace scenes {

inline constexpr std::string_view EffectUtilitiesSceneName = "EffectUtilities";

void BuildEffectUtilitiesScene();

}  // namespace scenes
