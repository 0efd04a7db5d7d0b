#pragma once
// Particles over time and along rays: rings sent out from a turning emitter, a cloud that emits,
// is stirred by a rising turbulence, stops and rests in a loop, a beam that fills the ray from its
// emitter to the wall it meets while it sweeps round, and a pool of bursts placed in turn wherever
// the wall is clicked. The Return key goes on to the next particle demonstration.

#include <string_view>

namespace scenes {

inline constexpr std::string_view ParticleRingsSceneName = "ParticleRings";

void BuildParticleRingsScene();

}  // namespace scenes
