/*
 * Connects the paint and projection sources to a system's calculation pass. The two Prepare
 * functions bring the source up to date and store a copy of its points in the work item; the
 * target and colour functions then read that copy for one particle at a time. Particle i uses
 * point i modulo the point count, and the quotient is its layer, which the layer offset spreads
 * apart. Preparation has to come first: without points the target functions throw, while the
 * colour functions fall back to the lifetime gradient.
 */
#include "effects/sources/ray_placed_sources.h"

#include <algorithm>
#include <string>

#include "effects/core/particle_engine_system.h"
#include "platform/runtime/exceptions.h"

namespace effects {
namespace {

using engine::Vector3;

// Returns a reference into the shared pointer's object, so the system must keep its source while
// the caller works with it.
template <class T>
T& Required(const std::shared_ptr<T>& source, const char* what) {
  if (!source) throw engine::MissingReferenceError(std::string("the system has no ") + what);
  return *source;
}

// The pass's copies of the points, which the preparation never hands over empty.
const PaintPoints& PaintPointsOf(const CalculationWorkItem& item) {
  if (!item.paintPoints || item.paintPoints->empty())
    throw engine::InvalidOperationError("the pass has no painted positions");
  return *item.paintPoints;
}
const ProjectedPoints& ProjectedPointsOf(const CalculationWorkItem& item) {
  if (!item.projectedPoints || item.projectedPoints->positions.empty())
    throw engine::InvalidOperationError("the pass has no projected points");
  return *item.projectedPoints;
}

// The last resort of both colour functions, so a system without a gradient throws here instead of
// getting some default colour.
engine::Color LifetimeColor(const CalculationWorkItem& item, float age) {
  if (!item.settings.lifetimeColor)
    throw engine::MissingReferenceError("the system has no lifetime colour gradient");
  return item.settings.lifetimeColor->Evaluate(age);
}

// Layer k of particle i over L points.
float Layer(int i, int L) { return static_cast<float>(i / L); }

}  // namespace

const engine::Transform* PreparePaintSource(ParticleEngineSystem& s, CalculationWorkItem& item) {
  PaintSource& paint = Required(s.paint, "paint source");
  if (!paint.initialized) {
    paint.Initialize();
    return nullptr;
  }
  if (paint.paintPositionCount < 1) return nullptr;
  // Particle i reads position i modulo the count: the first min(particles, count) are read.
  const int read = std::min(static_cast<int>(s.particles.size()), paint.paintPositionCount);
  // The returned positions are not used: the calls matter for what they do inside the source, and
  // so they stand before Points takes the copy.
  for (int i = 0; i < read; ++i) paint.GetWorldPosition(i);
  item.paintPoints = paint.Points();
  return s.systemTransform.Get();
}

const engine::Transform* PrepareProjectionSource(ParticleEngineSystem& s, CalculationWorkItem& item) {
  ProjectionSource& projection = Required(s.projection, "projection source");
  if (!projection.texture || !projection.transform) return nullptr;
  // Covers a source that got its texture after creation. Initialize clears placed, so the block
  // below runs in this same preparation.
  if (!projection.initialized) projection.Initialize();
  // Projected again in either simulation space (a world-space system that projects every frame
  // would otherwise never cast a ray); only the local space turns the layer offset.
  if (projection.projectEveryFrame || !projection.placed) {
    // The snapshot comes first because Update casts from the recorded matrix and direction, not
    // from the live transform.
    projection.SnapshotTransform();
    projection.Update();
    // Turned by the projector here, on the main thread, since the pass works from the item and
    // does not touch the transform.
    if (item.localSpace) item.layerOffset = projection.transform->TransformDirection(s.layerOffset);
    // A projection that is not repeated every frame now keeps its points until Initialize clears
    // the flag.
    projection.placed = true;
  }
  if (projection.positionCount() < 1) return nullptr;  // every pixel was dropped
  item.projectedPoints = projection.Points();
  return projection.transform.Get();
}

void PaintTarget(const CalculationWorkItem& item, const ParticleLanes& a, int i) {
  const PaintPoints& points = PaintPointsOf(item);
  // With 4 points, particle 9 takes point 1 (9 % 4) and lies on layer 2 (9 / 4); particles 0 to 3
  // are layer 0 and get no shift in the Local and World modes.
  const int L = static_cast<int>(points.size());
  const PaintPoint& p = points[static_cast<std::size_t>(i % L)];
  const ParticleSettings& s = item.settings;
  const auto k = static_cast<std::size_t>(i);
  // The birth velocity is multiplied by the normal component by component and then turned by the
  // rotation stored with the point.
  if (s.applyInitialLocalVelocity)
    a.orientedVelocity[k] = p.rotation * Vector3::Scale(a.initialLocalVelocity[k], p.normal);
  Vector3 target = p.position + a.scatterPosition[k];
  if (item.hasLayerOffset) {
    const Vector3 o = s.layerOffset;
    switch (s.layerOffsetMode) {
      // Local turns the offset with the painted point, while World uses it as given: an offset of
      // (0, 1, 0) on layer 2 moves the target by (0, 2, 0) in World.
      case LayerOffsetMode::Local: target += (p.rotation * o) * Layer(i, L); break;
      case LayerOffsetMode::World: target += o * Layer(i, L); break;
      case LayerOffsetMode::AlongNormal:
        target += p.rotation * ParticleEngineSystem::ScaleProductByQuotient(i, L, o, p.normal);
        break;
      default: return;  // no such mode: the target stays
    }
  }
  a.targetPosition[k] = target;
}

// Follows PaintTarget, but projected points carry no rotation, so the velocity is just scaled by
// the normal, and Local takes the offset already turned in the preparation.
void ProjectionTarget(const CalculationWorkItem& item, const ParticleLanes& a, int i) {
  const ProjectedPoints& points = ProjectedPointsOf(item);
  const int L = static_cast<int>(points.positions.size());
  const auto j = static_cast<std::size_t>(i % L);
  const Vector3 n = points.normals[j];
  const ParticleSettings& s = item.settings;
  const auto k = static_cast<std::size_t>(i);
  if (s.applyInitialLocalVelocity) a.orientedVelocity[k] = Vector3::Scale(a.initialLocalVelocity[k], n);
  Vector3 target = points.positions[j] + a.scatterPosition[k];
  if (item.hasLayerOffset) {
    const Vector3 w = item.layerOffset;
    switch (s.layerOffsetMode) {
      case LayerOffsetMode::Local: target += w * Layer(i, L); break;
      case LayerOffsetMode::World: target += s.layerOffset * Layer(i, L); break;
      // A product by component: offset (1, 1, 1), normal (0, 1, 0) and layer 2 shift the target by
      // (0, 2, 0).
      case LayerOffsetMode::AlongNormal: target += Vector3::Scale(w, n) * Layer(i, L); break;
      // An unknown mode leaves the target position unwritten, though the oriented velocity above
      // may already be stored.
      default: return;
    }
  }
  a.targetPosition[k] = target;
}

engine::Color PaintColor(const CalculationWorkItem& item, int i, float age) {
  if (!item.paintPoints || item.paintPoints->empty()) return LifetimeColor(item, age);
  const PaintPoints& points = *item.paintPoints;
  // The same modulo as in PaintTarget, so a particle takes its colour from the point it is sent
  // to.
  return engine::Color(points[static_cast<std::size_t>(i) % points.size()].color);
}

// The colours are tested and wrapped by their own count; Build makes them as many as the
// positions, so colour and target come from the same pixel.
engine::Color ProjectionColor(const CalculationWorkItem& item, int i, float age) {
  if (!item.projectedPoints || item.projectedPoints->colors.empty()) return LifetimeColor(item, age);
  const std::vector<engine::Color32>& colors = item.projectedPoints->colors;
  return engine::Color(colors[static_cast<std::size_t>(i) % colors.size()]);
}

}  // namespace effects
