#pragma once
// Painting and projecting particles: a click paints a particle position onto the collider under
// the pointer (PaintOnClick), on a turning box or the wall behind it, and the paint turns with the
// box; a projector casts a small picture onto the box and the wall, projected again every frame.
// Once a second the scene logs the painted positions and how many projector rays hit.

#include <string_view>

namespace scenes {

inline constexpr std::string_view ParticlePaintSceneName = "ParticlePaint";

void BuildParticlePaintScene();

}  // namespace scenes
