#pragma once
// The particle scenes, listed after the touch demonstrations. Each runs on its own with
// `petcare run --scene NAME`; Return steps through them (particle_demo_build.h).

#include <span>

#include "scenes/scene_entry.h"

namespace scenes {

// The particle scenes' lines of the program's scene table (scenes.h), in build order.
[[nodiscard]] std::span<const SceneEntry> ParticleSceneTable();

}  // namespace scenes
