#pragma once
// The particle picture: a particle system of the particle engine in the State mode whose state is
// built from the visible pixels of a paw-print image, so every particle sits on its pixel in the
// pixel's colour, rippled by Perlin turbulence that moves with the engine clock. The camera orbits
// the picture as the mouse moves. Once a second the scene logs how many particles are drawn, how
// far the farthest strayed from its pixel and how large the picture shows on the screen.

#include <string_view>

namespace scenes {

inline constexpr std::string_view ParticleStateSceneName = "ParticlePicture";

void BuildParticleStateScene();

}  // namespace scenes
