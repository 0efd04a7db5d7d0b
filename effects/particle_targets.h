#pragma once
// The source-target step of the calculation pass: where particle i's source point is now, how
// far it moved since the last pass, and the particle's local birth velocity turned into the
// point's frame. Sources with fewer points than particles repeat in layers shifted by the layer
// offset.

#include "effects/calculation_work_item.h"
#include "effects/particle_arrays.h"
#include "platform/math/matrix4x4.h"

namespace effects {

struct SourceFrame {
  engine::Matrix4x4 placement;  // TRS of the source
  engine::Matrix4x4 rotation;   // its rotation only
};

// Runs under the pass's lock for one particle.
void ComputeSourceTarget(const CalculationWorkItem& item, const SourceFrame& frame, const ParticleLanes& a,
                         int i);

}  // namespace effects
