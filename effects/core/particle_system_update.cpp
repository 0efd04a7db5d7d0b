// The per-frame update of one system: change detection against the caches, the re-draws and
// resets of what changed, the write-back of the last finished pass, then the next pass.
#include <algorithm>

#include "effects/core/particle_engine_api.h"

namespace effects {
namespace {

bool VelocityRangeStale(const std::vector<engine::Vector3>& drawn, int count, engine::Vector3 min,
                        engine::Vector3 max, engine::Vector3 cachedMin, engine::Vector3 cachedMax) {
  return min != cachedMin || max != cachedMax || drawn.size() != static_cast<std::size_t>(count);
}

}  // namespace

engine::ParticleSystem* ParticleEngineSystem::WriteBackTarget(ParticleEngineSystem& s) {
  return !s.isSettingUp && s.calculate && !s.particles.empty() ? s.particleSystem.Get() : nullptr;
}

void ParticleEngineSystem::WriteBackParticles(ParticleEngineSystem& s) {
  s.writeBackPending = false;
  if (engine::ParticleSystem* target = WriteBackTarget(s)) target->SetParticles(s.particles);
}

// The update first waits for the system's previous pass, so every change below and the
// write-back see that pass complete, and the pass queued at the end sees the changes. The
// write-back therefore always shows the previous update's pass, whatever the thread timing.
void ParticleEngineSystem::UpdateSystem(ParticleEngineSystem& s) {
  s.WaitIdle();
  if (s.isBooting || s.isLoadingSnapshot || !s.hasParticleArrays) return;
  if (s.deactivatePending) s.systemGameObject->SetActive(false);
  if (s.particleCount != s.previousParticleCount) {
    SetParticleCount(s, s.particleCount);
    StartPendingCalculation(s);
    return;
  }
  if (s.emit != s.emitApplied) SetEmit(s, s.emit);
  if (s.sizeMin != s.previousSizeMin || s.sizeMax != s.previousSizeMax) SetSizeRange(s, s.sizeMin, s.sizeMax);
  if (s.initialRotationMin != s.previousInitialRotationMin ||
      s.initialRotationMax != s.previousInitialRotationMax)
    SetInitialRotationRange(s, s.initialRotationMin, s.initialRotationMax);
  if (s.rotationSpeedMin != s.previousRotationSpeedMin || s.rotationSpeedMax != s.previousRotationSpeedMax)
    SetRotationSpeedRange(s, s.rotationSpeedMin, s.rotationSpeedMax);
  if (s.applyInitialVelocity &&
      VelocityRangeStale(s.particleArrays.initialVelocity, s.particleCount, s.initialVelocityMin,
                         s.initialVelocityMax, s.previousInitialVelocityMin, s.previousInitialVelocityMax))
    SetInitialVelocityRange(s, s.initialVelocityMin, s.initialVelocityMax);
  if (s.applyInitialLocalVelocity &&
      VelocityRangeStale(s.particleArrays.initialLocalVelocity, s.particleCount, s.initialLocalVelocityMin,
                         s.initialLocalVelocityMax, s.previousInitialLocalVelocityMin,
                         s.previousInitialLocalVelocityMax))
    SetInitialLocalVelocityRange(s, s.initialLocalVelocityMin, s.initialLocalVelocityMax);
  if (s.lifetime != s.previousLifetime) {
    SetLifetimeOrdering(s, s.lifetimeOrdering, s.lifetime);
    return;
  }
  if (s.emissionFraction != s.previousEmissionFraction) ResetEmissionFlags(s);
  if (s.sourceMode == ParticleSourceMode::State && s.activeState != s.previousActiveState) {
    if (!s.states.empty()) {
      const int count = static_cast<int>(s.states.size());
      const int points =
          s.states[static_cast<std::size_t>(((s.activeState % count) + count) % count)]->pointCount();
      if (s.particleCount < points) SetParticleCount(s, points);
    }
    s.previousActiveState = s.activeState;
  }
  if (!ParticleEngineApi::instance) return;
  // The preparation comes first and the write-back after it, so the records show what the last
  // finished pass left together with the preparation's own changes (bounces, copied positions).
  // A preparation that queues a pass writes back just before it, as the pass owns the particles
  // from then on.
  s.writeBackPending = true;
  if (ParticleEngineApi::instance->calculate && s.calculate && !s.isSettingUp)
    PrepareCalculation(s);
  else
    s.calculationPending = true;
  if (s.writeBackPending) WriteBackParticles(s);
  if (s.particleSystem && (s.particleSystem->isPaused() || s.particleSystem->isStopped()))
    s.particleSystem->Play();
}

}  // namespace effects
