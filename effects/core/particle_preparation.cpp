// The main-thread preparation of a pass: the transform overrides, the time step, the source
// placement of the source mode, and the snapshot the pass works on; then the pass is queued on
// the system's serial queue. Also the park operation and the small vector helpers.
#include <memory>

#include "effects/collisions/particle_collision.h"
#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_system_internal.h"
#include "effects/events/particle_event.h"
#include "effects/manipulators/manipulator_preparation.h"
#include "effects/sources/mesh_source_preparation.h"
#include "effects/sources/ray_placed_sources.h"
#include "platform/object/transform.h"

namespace effects {
namespace {

using engine::Vector3;

// Writes the switched-on overrides to the system's transform. This runs before the source is read,
// since a source transform may be the system's own or its child and must be read with the
// overrides in place.
void ApplyOverrides(ParticleEngineSystem& s) {
  engine::Transform& t = *s.systemTransform;
  if (s.positionOverride) {
    if (s.positionOverrideLocal)
      t.set_localPosition(s.overridePosition);
    else
      t.set_position(s.overridePosition);
  }
  if (s.rotationOverride) {
    const engine::Quaternion q = engine::Quaternion::Euler(s.overrideEulerAngles);
    if (s.rotationOverrideLocal)
      t.set_localRotation(q);
    else
      t.set_rotation(q);
  }
  if (s.scaleOverride) t.set_localScale(s.overrideScale);
}

// Position and rotation come from world space but the scale is the local one, so a parent's scale
// is not included.
void TakePlacement(CalculationWorkItem& item, const engine::Transform& t) {
  item.sourcePosition = t.position();
  item.sourceRotation = t.rotation();
  item.sourceScale = t.localScale();
}

// A null transform leaves the placement untouched and returns false, which RefreshSource passes on
// as no pass this frame.
bool TakePlacementOf(CalculationWorkItem& item, const engine::Transform* t) {
  if (t) TakePlacement(item, *t);
  return t != nullptr;
}

// In local simulation a source that sits on the system is at the origin, unrotated; its world
// placement would apply the system's transform twice. The scale is kept.
void ResetInLocalSpace(CalculationWorkItem& item) {
  if (!item.localSpace) return;
  item.sourcePosition = Vector3::zero;
  item.sourceRotation = engine::Quaternion::Euler(0, 0, 0);
}

// Fills the source placement of the system's mode; false when the mode cannot supply particles
// this frame (the preparation then ends without a pass).
bool RefreshSource(ParticleEngineSystem& s, CalculationWorkItem& item) {
  switch (s.sourceMode) {
    case ParticleSourceMode::State: {
      if (s.states.empty()) return false;
      if (s.activeState < 0)
        throw engine::IndexOutOfRangeError("activeState " + std::to_string(s.activeState));
      // Indices past the end wrap round: with 3 states, activeState 5 picks state 2. Negative
      // values have thrown above, so the cast cannot turn one into a huge index.
      const auto& state = s.states[static_cast<std::size_t>(s.activeState) % s.states.size()];
      if (!state->initialized) state->Initialize();  // a copied state builds itself again
      if (state->transform) {
        TakePlacement(item, *state->transform);
        const engine::Transform* parent = state->transform->parentPtr();
        // A direct child counts as the system itself; a deeper descendant keeps its world
        // placement.
        if (state->transform == s.systemTransform || (parent && parent == s.systemTransform.Get()))
          ResetInLocalSpace(item);
      }
      if (state->pointCount() == 0) return false;  // no points to place particles on
      item.activeState = state;
      return true;
    }
    case ParticleSourceMode::Transform:
      TakePlacement(item, *s.sourceTransform);
      if (s.sourceTransform == s.systemTransform) ResetInLocalSpace(item);
      return true;
    case ParticleSourceMode::Script: return true;
    case ParticleSourceMode::MeshSource: return PrepareMeshSource(s, item);
    case ParticleSourceMode::SkinnedMeshSource: return PrepareSkinnedMeshSource(s, item);
    case ParticleSourceMode::Paint: return TakePlacementOf(item, PreparePaintSource(s, item));
    case ParticleSourceMode::Projection: return TakePlacementOf(item, PrepareProjectionSource(s, item));
  }
  return false;
}

}  // namespace

// Builds one work item and queues its pass. The order matters: wait for the running pass, apply
// the overrides, read the source, run collisions, manipulators and events, and only then copy the
// settings, so that the snapshot holds what those steps left in the system.
void ParticleEngineSystem::PrepareCalculation(ParticleEngineSystem& s) {
  if (!s.enabled()) return;
  s.WaitIdle();
  if (!s.calculationIdle) return;
  // A pending calculation uses up this call: the start-up routine starts if the object is active,
  // the flag is cleared either way, and no pass is queued.
  if (s.calculationPending) {
    if (s.systemGameObject->activeSelf()) StartPendingCalculation(s);
    s.calculationPending = false;
    return;
  }
  ApplyOverrides(s);
  auto item = std::make_shared<CalculationWorkItem>();
  const float now = ParticleEngineApi::engineTime;
  // Calls that returned above did not move the time stamp, so their time is included here. With
  // 2.0 stored, 2.5 now and a time scale of 2, the delta is 0.5 and the step 1.0.
  s.prepareDeltaTime = now - s.lastPrepareTime;
  s.lastPrepareTime = now;
  item->system = &s;
  item->step = s.prepareDeltaTime * s.systemTimeScale;
  item->localSpace = s.particleSystem->main.simulationSpace == engine::ParticleSimulationSpace::Local;
  item->hasLayerOffset = s.layerOffset.x != 0 || s.layerOffset.y != 0 || s.layerOffset.z != 0;
  s.stretchedRendering =
      s.particleRenderer && s.particleRenderer->renderMode == engine::ParticleRenderMode::Stretch;
  // With emit off the source is not read, yet the pass is still prepared. When the source fails,
  // the time stamp has already moved on, so the next delta leaves this frame out.
  if (s.emit && !RefreshSource(s, *item)) return;
  if (s.collisionEnabled) CollisionPass(s);
  if (s.copyPositionsBeforeCalculation)
    for (std::size_t i = 0; i < s.particles.size() && i < s.particleArrays.position.size(); ++i)
      s.particles[i].position = s.particleArrays.position[i];
  item->useStateColors =
      s.sourceMode == ParticleSourceMode::State && item->activeState && item->activeState->hasTexture();
  PrepareManipulators(s, *item);
  item->hasEvents = static_cast<bool>(s.eventSink);
  item->sendEvent = s.eventSink;
  if (!s.events.empty()) PrepareEvents(s, *item);
  item->settings = s;
  item->settings.DetachShared();
  item->engineTime = now;
  item->prepareDeltaTime = s.prepareDeltaTime;
  item->emitStartTime = s.emitStartTime;
  item->stretchedRendering = s.stretchedRendering;
  item->parkingPosition = ParticleEngineApi::parkingPosition;
  // The back pointer is raw; it stays valid because the queued lambda holds a shared reference to
  // the item.
  if (WantsTurbulence(s)) item->turbulence = TurbulenceWorkItem{.workItem = item.get()};
  if (s.calculationIdle) {
    // The flag is taken and cleared before queuing, so one write-back is requested once.
    const bool writeBack = s.writeBackPending;
    s.writeBackPending = false;
    ParticleEngineApi::RunPassAfterWriteBack(s, writeBack, [item] { CalculateParticles(*item); });
  }
}

void ParticleEngineSystem::StartPendingCalculation(ParticleEngineSystem& s) {
  if (s.systemGameObject && s.systemGameObject->activeSelf()) s.StartCoroutine(s.StartUpRoutine());
}

// Moves the particles to one point and hides them by size 0. The wait comes first because a
// running pass may use the same arrays. The bounds checks allow arrays shorter than the particle
// list, and the records' own positions are not changed here.
void ParticleEngineSystem::ParkParticles(ParticleEngineSystem& s, bool applyNow, Vector3 point) {
  s.WaitIdle();
  ParticleArrays& a = s.particleArrays;
  for (std::size_t i = 0; i < s.particles.size(); ++i) {
    if (i < a.position.size()) a.position[i] = point;
    if (i < a.targetPosition.size()) a.targetPosition[i] = point;
    if (i < a.previousTargetPosition.size()) a.previousTargetPosition[i] = point;
    s.particles[i].startSize = 0;
  }
  if (applyNow && s.particleSystem) s.particleSystem->SetParticles(s.particles);
}

void ParticleEngineSystem::RefreshParticlePass(ParticleEngineSystem& s) {
  s.WaitIdle();
  detail::RefreshScatter(s, s);
}

Vector3 ParticleEngineSystem::ScaleVector(Vector3 v, Vector3 w) { return Vector3::Scale(v, w); }

// The quotient is a whole-number division: 7 and 2 scale by 3, 1 and 2 by 0. A zero divisor gives
// a zero vector.
Vector3 ParticleEngineSystem::ScaleProductByQuotient(int a, int b, Vector3 v, Vector3 w) {
  const float q = b == 0 ? 0.0f : static_cast<float>(a / b);
  return {v.x * w.x * q, v.y * w.y * q, v.z * w.z * q};
}

Vector3 ParticleEngineSystem::ScaleByQuotient(int a, int b, Vector3 v) {
  const float q = b == 0 ? 0.0f : static_cast<float>(a / b);
  return v * q;
}

Vector3 ParticleEngineSystem::RandomVector(engine::SystemRandom& generator, Vector3 min, Vector3 max) {
  return RandomVector3(generator, min, max);
}

}  // namespace effects
