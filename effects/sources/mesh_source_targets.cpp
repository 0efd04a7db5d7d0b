/*
 * Works out the target position of one particle in the skinned mode, starting from its already
 * skinned vertex and adding scatter and, if the item has one, a layer offset. When initial local
 * velocity is applied, it also scales that velocity by the vertex normal and turns it by the
 * frame's rotation.
 */
#include "effects/sources/mesh_source_targets.h"

#include "effects/core/particle_engine_system.h"

namespace effects {

using engine::Vector3;

void SkinnedSourceTarget(const CalculationWorkItem& item, const SourceFrame& frame, const ParticleLanes& a,
                         int i) {
  if (!item.skinnedPoints) throw engine::MissingReferenceError("the skinned mode needs the skinned vertices");
  const SkinnedPoints& points = *item.skinnedPoints;
  const int L = points.layerSize();
  if (L == 0) return;  // fewer vertices than the stride: the targets stay
  const ParticleSettings& s = item.settings;
  const auto k = static_cast<std::size_t>(i);
  const std::int64_t j = points.VertexIndex(i);
  const Vector3 p = points.vertices[static_cast<std::size_t>(j)];
  if (s.applyInitialLocalVelocity)
    a.orientedVelocity[k] = frame.rotation.MultiplyPoint3x4(
        Vector3::Scale(a.initialLocalVelocity[k], WrappedVertex(points.normals, i)));
  const Vector3 scatter = a.scatterPosition[k];
  if (!item.hasLayerOffset) {
    a.targetPosition[k] = p + scatter;
    return;
  }
  // Particles beyond one full layer stack up in further layers: with L = 100, particle 250 is in
  // layer 250 / 100 = 2 and is shifted by twice the offset in the local and world modes.
  const float layer = static_cast<float>(i / L);
  switch (s.layerOffsetMode) {
    case LayerOffsetMode::Local: a.targetPosition[k] = p + item.layerOffset * layer + scatter; break;
    case LayerOffsetMode::World: a.targetPosition[k] = p + s.layerOffset * layer + scatter; break;
    case LayerOffsetMode::AlongNormal:
      a.targetPosition[k] = p +
                            ParticleEngineSystem::ScaleProductByQuotient(i, L, s.layerOffset,
                                                                         WrappedVertex(points.normals, j)) +
                            scatter;
      break;
  }
}

}  // namespace effects
