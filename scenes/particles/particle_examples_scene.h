#pragma once
// The particle example scripts at work: a wall that sparks where it is clicked and streams
// particles while the pointer drags over it, volleys from three emitter points on a timer, a
// beacon whose layer offset circles, switched by a click, by the camera's distance and by its
// view, rain that falls while a walker passes near, and confetti that every click throws up. Once
// a second the scene logs each system's particle count and source mode.

#include <string_view>

namespace scenes {

inline constexpr std::string_view ParticleExamplesSceneName = "ParticleExamples";

void BuildParticleExamplesScene();

}  // namespace scenes
