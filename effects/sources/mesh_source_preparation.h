#pragma once
// The main-thread steps of the mesh and skinned-mesh source modes: initialising a system's sources
// when it wakes, and the preparation's refresh, which takes the source's placement and hands the
// pass immutable copies of what it reads.

#include "effects/core/calculation_work_item.h"

namespace effects {

class ParticleEngineSystem;

// Initialises the system's mesh sources whose object is set and that are not initialised yet.
void InitializeMeshSources(ParticleEngineSystem& system);
// Gives `to` copies of `from`'s mesh sources (not initialised: the preparation makes them again).
void CopyMeshSources(const ParticleEngineSystem& from, ParticleEngineSystem& to);
// The preparation's refresh of the two modes; false when the source cannot supply particles this
// frame (no object, no mesh, no vertices, fewer vertices than the stride), so no pass is queued.
bool PrepareMeshSource(ParticleEngineSystem& system, CalculationWorkItem& item);
bool PrepareSkinnedMeshSource(ParticleEngineSystem& system, CalculationWorkItem& item);

}  // namespace effects
