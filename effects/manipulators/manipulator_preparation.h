#pragma once
// The manipulators' part of a system's preparation (main thread), and their creation.

#include <memory>

#include "effects/core/calculation_work_item.h"
#include "effects/manipulators/particle_manipulator.h"

namespace effects {

class ParticleEngineSystem;

// Refreshes the system's manipulators, works out what the global ones do to this system, and gives
// the work item the pass's copies of them all.
void PrepareManipulators(ParticleEngineSystem& system, CalculationWorkItem& item);

// A manipulator of `kind` at `transform` with a box of edge `size`, updated once; appended to the
// system's list, or to the manager's global list when there is no system (or it is destroyed).
std::shared_ptr<ParticleManipulator> CreateManipulator(ManipulatorKind kind, int layerMask,
                                                       engine::Transform& transform,
                                                       ParticleEngineSystem* system, float size,
                                                       float strength);

}  // namespace effects
