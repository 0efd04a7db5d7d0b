#pragma once
// The particle engine's event and manipulator scripts at work: a stream of particles that hits a
// spinner and spins it (a click on the spinner switches its listening and colour), a rising
// column whose particles a sink removes when they come near it at each timer tick, a magnet that
// pulls the column while the mouse button is held, and a probe that logs the particles inside it.
// Once a second the scene logs the spinner's spin, the column's particles and the magnet.

#include <string_view>

namespace scenes {

inline constexpr std::string_view ParticleEventsSceneName = "ParticleEvents";

void BuildParticleEventsScene();

}  // namespace scenes
