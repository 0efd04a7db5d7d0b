/*
 * Finds the point each particle is emitted from or pinned to in the current pass.
 * ComputeSourceTarget saves the old target, then picks the calculation by source mode: State
 * points go through SourceSpaceTarget, the Transform mode through TransformTarget, and Paint and
 * Projection through their own functions. The results go into the particle lanes, where the pass's
 * birth and motion steps read them, so it must run before those steps.
 */
#include "effects/particle_targets.h"

#include "effects/not_built.h"
#include "effects/particle_engine_system.h"
#include "effects/sources/ray_placed_sources.h"

namespace effects {
namespace {

using engine::Vector3;

// Where point p of layer k goes, in a mode whose points are in source space (State).
Vector3 SourceSpaceTarget(const CalculationWorkItem& item, const SourceFrame& frame, Vector3 p, Vector3 n,
                          int i, int L, Vector3 scatter, Vector3 previous) {
  const ParticleSettings& s = item.settings;
  if (!item.hasLayerOffset) return frame.placement.MultiplyPoint3x4(p) + scatter;
  const Vector3 o = s.layerOffset;
  // Integer division gives the layer: with L = 100 points, particle 250 is in layer 2 and is
  // shifted by twice the offset.
  const float k = static_cast<float>(i / L);
  switch (s.layerOffsetMode) {
    case LayerOffsetMode::Local: return frame.placement.MultiplyPoint3x4(p + o * k) + scatter;
    // Added after the placement, so the source's rotation and scale don't affect the offset,
    // unlike in the Local case.
    case LayerOffsetMode::World: return frame.placement.MultiplyPoint3x4(p) + o * k + scatter;
    case LayerOffsetMode::AlongNormal:
      return frame.placement.MultiplyPoint3x4(p + ParticleEngineSystem::ScaleProductByQuotient(i, L, o, n)) +
             scatter;
  }
  return previous;
}

// The Transform mode: every particle is its own layer at the source origin.
Vector3 TransformTarget(const CalculationWorkItem& item, const SourceFrame& frame, int i, Vector3 scatter,
                        Vector3 previous) {
  const ParticleSettings& s = item.settings;
  if (!item.hasLayerOffset) return item.sourcePosition + scatter;
  const Vector3 layered = s.layerOffset * static_cast<float>(i);
  switch (s.layerOffsetMode) {
    case LayerOffsetMode::Local:
    case LayerOffsetMode::AlongNormal: return frame.placement.MultiplyPoint3x4(layered) + scatter;
    case LayerOffsetMode::World: return item.sourcePosition + layered + scatter;
  }
  return previous;
}

}  // namespace

void ComputeSourceTarget(const CalculationWorkItem& item, const SourceFrame& frame, const ParticleLanes& a,
                         int i) {
  const ParticleSettings& s = item.settings;
  const auto k = static_cast<std::size_t>(i);
  // Inactive particles keep their target, except in pinned mode, where targets are refreshed for
  // all of them.
  if (!a.rebirth[k] && !s.skipVelocityEffects) return;
  // Saved before the switch overwrites the target; the follow displacement at the end is the
  // difference between the two.
  a.previousTargetPosition[k] = a.targetPosition[k];
  switch (s.sourceMode) {
    case ParticleSourceMode::State: {
      const PointCloudSource& state = *item.activeState;
      const int L = state.pointCount();
      // This return also protects the division by L in SourceSpaceTarget.
      if (L == 0) return;  // a source without points keeps its targets
      const Vector3 normal = state.GetNormal(i);
      if (s.applyInitialLocalVelocity)
        a.orientedVelocity[k] =
            frame.rotation.MultiplyPoint3x4(Vector3::Scale(a.initialLocalVelocity[k], normal));
      a.targetPosition[k] = SourceSpaceTarget(item, frame, state.GetPosition(i), normal, i, L,
                                              a.scatterPosition[k], a.targetPosition[k]);
      break;
    }
    case ParticleSourceMode::Transform:
      if (s.applyInitialLocalVelocity)
        a.orientedVelocity[k] = item.sourceRotation * a.initialLocalVelocity[k];
      a.targetPosition[k] = TransformTarget(item, frame, i, a.scatterPosition[k], a.targetPosition[k]);
      break;
    case ParticleSourceMode::Paint: PaintTarget(item, a, i); break;
    case ParticleSourceMode::Projection: ProjectionTarget(item, a, i); break;
    // MeshSource and SkinnedMeshSource end up here, and the exception ends the pass.
    default: NotBuilt("source targets of this source mode");
  }
  if (item.localSpace && s.followSourceMotion)
    a.targetVelocity[k] = a.targetPosition[k] - a.previousTargetPosition[k];
}

}  // namespace effects
