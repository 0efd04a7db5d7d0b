#pragma once
// The source-target step of the calculation pass: where particle i's source point is now, how
// far it moved since the last pass, and the particle's local birth velocity turned into the
// point's frame. Sources with fewer points than particles repeat in layers shifted by the layer
// offset.

#include "effects/core/calculation_work_item.h"
#include "effects/core/particle_arrays.h"
#include "effects/core/particle_step.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"

namespace effects {

struct SourceFrame {
  engine::Matrix4x4 placement;  // TRS of the source
  engine::Matrix4x4 rotation;   // its rotation only
};

// Runs under the pass's lock for one particle.
void ComputeSourceTarget(const CalculationWorkItem& item, const SourceFrame& frame, const ParticleLanes& a,
                         int i);

// The Transform mode without a layer offset, the common case, inline for the pass's loop: every
// particle's target is the source origin plus its scatter.
// The source's placement comes in by value, so the pass can keep it in registers.
struct OriginTarget {
  engine::Vector3 origin;
  step::Turn rotation;
  bool skipVelocityEffects = false;
  bool localVelocity = false;
  bool followsMotion = false;
};

inline void ComputeOriginTarget(const OriginTarget& o, const ParticleLanes& a, std::size_t i) {
  if (!a.rebirth[i] && !o.skipVelocityEffects) return;
  a.previousTargetPosition[i] = a.targetPosition[i];
  if (o.localVelocity) a.orientedVelocity[i] = o.rotation(a.initialLocalVelocity[i]);
  a.targetPosition[i] = step::OriginTarget(o.origin, a.scatterPosition[i]);
  if (o.followsMotion)
    a.targetVelocity[i] = step::TargetMotion(a.targetPosition[i], a.previousTargetPosition[i]);
}

}  // namespace effects
