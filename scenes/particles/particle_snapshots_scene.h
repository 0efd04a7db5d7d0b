#pragma once
// A swarm stepped through three stored snapshots by the button at the top right, circling the
// world origin, its dying particles feeding a second system; a globe turned by the arrow keys, a
// wobbling cube, and a banner and a hint that fade when the scene opens. The Return key goes on to
// the next particle demonstration.

#include <string_view>

namespace scenes {

inline constexpr std::string_view ParticleSnapshotsSceneName = "ParticleSnapshots";

void BuildParticleSnapshotsScene();

}  // namespace scenes
