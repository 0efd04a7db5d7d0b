/*
 * Works out one particle's target from the source and writes it to that particle's slots in the
 * lanes. State and mesh points are first read as a SourcePoint in source space and then placed,
 * layered and scattered; the origin mode needs no point, and the skinned, paint and projection
 * modes hand the lanes to their own functions. The old target is saved before the new one is
 * written, because the last step takes the source's motion as the difference of the two.
 */
#include "effects/core/particle_targets.h"

#include "effects/core/particle_engine_system.h"
#include "effects/sources/mesh_source_targets.h"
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
  // Integer division gives the layer: with L = 100, particle 250 is in layer 2 and moves by twice
  // the offset, while layer 0 stays on the source.
  const float k = static_cast<float>(i / L);
  switch (s.layerOffsetMode) {
    // Added before the placement, the offset turns and scales with the source; the World case adds
    // it afterwards, so it keeps its direction and length.
    case LayerOffsetMode::Local: return frame.placement.MultiplyPoint3x4(p + o * k) + scatter;
    case LayerOffsetMode::World: return frame.placement.MultiplyPoint3x4(p) + o * k + scatter;
    case LayerOffsetMode::AlongNormal:
      return frame.placement.MultiplyPoint3x4(p + ParticleEngineSystem::ScaleProductByQuotient(i, L, o, n)) +
             scatter;
  }
  // Reached only when the mode holds a value outside the enumeration; the particle then keeps its
  // target.
  return previous;
}

// The Transform mode: every particle is its own layer at the source origin.
Vector3 TransformTarget(const CalculationWorkItem& item, const SourceFrame& frame, int i, Vector3 scatter,
                        Vector3 previous) {
  const ParticleSettings& s = item.settings;
  if (!item.hasLayerOffset) return item.sourcePosition + scatter;
  // With offset (0, 1, 0), particle 3 is shifted by (0, 3, 0).
  const Vector3 layered = s.layerOffset * static_cast<float>(i);
  switch (s.layerOffsetMode) {
    case LayerOffsetMode::Local:
    // An origin has no normal, so AlongNormal acts as Local here.
    case LayerOffsetMode::AlongNormal: return frame.placement.MultiplyPoint3x4(layered) + scatter;
    case LayerOffsetMode::World: return item.sourcePosition + layered + scatter;
  }
  return previous;
}

// A point of a source whose points are in source space, with the size of its layers.
struct SourcePoint {
  Vector3 position;
  Vector3 normal;
  // Zero marks a source without points; the caller must test it before SourceSpaceTarget divides
  // by it.
  int layerSize = 0;
};

SourcePoint StatePoint(const CalculationWorkItem& item, int i) {
  const PointCloudSource& state = *item.activeState;
  if (state.pointCount() == 0) return {};
  // The index goes in unwrapped and may exceed the point count, unlike in MeshPoint, which wraps
  // it itself.
  return {state.GetPosition(i), state.GetNormal(i), state.pointCount()};
}

// Vertex j = i mod count and its normal (none when the mesh has no normals).
SourcePoint MeshPoint(const CalculationWorkItem& item, int i) {
  if (!item.meshPoints) throw engine::MissingReferenceError("the mesh mode needs the mesh's vertices");
  const int L = item.meshPoints->count();
  if (L == 0) return {};
  const auto j = static_cast<std::size_t>(i % L);
  const VertexArray& normals = item.meshPoints->normals;
  const Vector3 normal = normals && normals->size() == static_cast<std::size_t>(L)
                             ? (*normals)[j]
                             : WrappedVertex(normals, static_cast<std::int64_t>(j));
  return {(*item.meshPoints->vertices)[j], normal, L};
}

}  // namespace

void ComputeSourceTarget(const CalculationWorkItem& item, const SourceFrame& frame, const ParticleLanes& a,
                         int i) {
  const ParticleSettings& s = item.settings;
  const auto k = static_cast<std::size_t>(i);
  if (s.sourceMode == ParticleSourceMode::Transform && !item.hasLayerOffset)
    return ComputeOriginTarget({item.sourcePosition, step::Turn(item.sourceRotation), s.skipVelocityEffects,
                                s.applyInitialLocalVelocity, item.localSpace && s.followSourceMotion},
                               a, k);
  if (!a.rebirth[k] && !s.skipVelocityEffects) return;
  // Must precede the switch, which overwrites the target.
  a.previousTargetPosition[k] = a.targetPosition[k];
  switch (s.sourceMode) {
    case ParticleSourceMode::State:
    case ParticleSourceMode::MeshSource: {
      const SourcePoint p =
          s.sourceMode == ParticleSourceMode::State ? StatePoint(item, i) : MeshPoint(item, i);
      if (p.layerSize == 0) return;  // a source without points keeps its targets
      // The velocity is scaled by the normal per component, so (1, 2, 3) with normal (0, 1, 0)
      // becomes (0, 2, 0), then turned by the rotation alone to keep the source's scale out of it.
      if (s.applyInitialLocalVelocity)
        a.orientedVelocity[k] =
            frame.rotation.MultiplyPoint3x4(Vector3::Scale(a.initialLocalVelocity[k], p.normal));
      a.targetPosition[k] = SourceSpaceTarget(item, frame, p.position, p.normal, i, p.layerSize,
                                              a.scatterPosition[k], a.targetPosition[k]);
      break;
    }
    case ParticleSourceMode::SkinnedMeshSource: SkinnedSourceTarget(item, frame, a, i); break;
    case ParticleSourceMode::Transform:
      if (s.applyInitialLocalVelocity)
        a.orientedVelocity[k] = item.sourceRotation * a.initialLocalVelocity[k];
      a.targetPosition[k] = TransformTarget(item, frame, i, a.scatterPosition[k], a.targetPosition[k]);
      break;
    case ParticleSourceMode::Paint: PaintTarget(item, a, i); break;
    case ParticleSourceMode::Projection: ProjectionTarget(item, a, i); break;
    case ParticleSourceMode::Script: break;  // scripts place their own particles
  }
  // This is displacement per pass, not divided by time: a target going from x = 1 to x = 1.5 gives
  // 0.5. In Script mode both positions are equal here, so it is zero.
  if (item.localSpace && s.followSourceMotion)
    a.targetVelocity[k] = a.targetPosition[k] - a.previousTargetPosition[k];
}

}  // namespace effects
