#pragma once
// The source-target step of the skinned-mesh mode: the pass's skinned vertices are in world
// space already, so only the layer offset and the scatter are added.

#include "effects/core/particle_targets.h"

namespace effects {

// Runs under the pass's lock for particle i, after the pass skinned the vertices.
void SkinnedSourceTarget(const CalculationWorkItem& item, const SourceFrame& frame, const ParticleLanes& a,
                         int i);

}  // namespace effects
