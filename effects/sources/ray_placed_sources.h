#pragma once
// The Paint and Projection source modes in the preparation and in the pass. Both sources place
// their points by rays on the main thread; the preparation hands the pass an immutable copy of
// the points, and the pass reads only that copy.

#include "effects/core/calculation_work_item.h"
#include "effects/core/particle_arrays.h"
#include "platform/math/color.h"
#include "platform/object/transform.h"

namespace effects {

class ParticleEngineSystem;

// Main thread, while the system is idle. Each fills the work item from the system's source and
// returns the transform whose placement the pass takes, or none when the preparation ends without
// a pass (a paint source initialised just now or without positions; a projection without a
// texture, a projector or points). A system without the source raises MissingReferenceError.
const engine::Transform* PreparePaintSource(ParticleEngineSystem& system, CalculationWorkItem& item);
const engine::Transform* PrepareProjectionSource(ParticleEngineSystem& system, CalculationWorkItem& item);

// The target step of particle i (oriented birth velocity and target position), in the pass.
void PaintTarget(const CalculationWorkItem& item, const ParticleLanes& a, int i);
void ProjectionTarget(const CalculationWorkItem& item, const ParticleLanes& a, int i);

// The source colour of particle i; the lifetime colour at `age` when the pass has no points (a
// pass prepared while emission was off).
[[nodiscard]] engine::Color PaintColor(const CalculationWorkItem& item, int i, float age);
[[nodiscard]] engine::Color ProjectionColor(const CalculationWorkItem& item, int i, float age);

}  // namespace effects
