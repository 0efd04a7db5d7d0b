#pragma once
// The particle fountain: one particle system of the particle engine in the Transform mode,
// shooting particles up under gravity in a loop, calculated on the worker threads. Once a second
// the scene logs how many particles are in the air and how high the highest one is, the sparks its
// dying particles threw, how many have died and where the last one died.

#include <string_view>

namespace scenes {

inline constexpr std::string_view ParticleFountainSceneName = "ParticleFountain";

void BuildParticleFountainScene();

}  // namespace scenes
