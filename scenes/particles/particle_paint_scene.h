#pragma once
// Painting and projecting particles: a click paints a particle position onto the collider under
// the pointer (PaintOnClick), on a turning box or the wall behind it, and the paint turns with the
// box; a sprayer sweeping above them paints the wall by paint rays; a projector casts a small
// picture onto the box and the wall, projected again every frame. Once a second the scene logs the
// painted positions, the sprayer's and the last it painted, and how many projector rays hit.

#include <string_view>

namespace scenes {

inline constexpr std::string_view ParticlePaintSceneName = "ParticlePaint";

void BuildParticlePaintScene();

}  // namespace scenes
