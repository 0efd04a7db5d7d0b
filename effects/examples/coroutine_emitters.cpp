#include "effects/examples/coroutine_emitters.h"

#include "effects/core/particle_engine_api.h"
#include "platform/loop/time.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"

namespace effects {
namespace {

// Yields frame by frame until the engine clock reaches `target`.
engine::Coroutine WaitForEngineTime(float target) {
  while (ParticleEngineApi::engineTime < target) co_await engine::NextFrame{};
}

// Yields until the system has booted and its pool has the count last set, so that particles
// emitted afterwards are neither reset by the start-up routine nor dropped by a rebuild.
engine::Coroutine WaitForPool(const engine::Ref<ParticleEngineSystem>& system) {
  while (system->isBooting || system->previousParticleCount != system->particleCount)
    co_await engine::NextFrame{};
}

}  // namespace

void CoroutineSpawner::Start() {
  system = GetComponent<ParticleEngineSystem>();
  ownTransform = &transform();
  StartCoroutine(RingRoutine());
}

engine::Coroutine CoroutineSpawner::RingRoutine() {
  const float step = particlesPerRing != 0 ? 360.0f / static_cast<float>(particlesPerRing) : 0.0f;  // degrees
  // The count goes through the pool rebuild, which the first ring waits for: written to the field
  // alone, the rebuild of the next update would clear the ring just emitted.
  ParticleEngineApi::SetParticleCount(*system, particlesPerRing * rings);
  co_await WaitForPool(system);
  if (startDelay > 0) co_await WaitForEngineTime(ParticleEngineApi::engineTime + startDelay);
  for (int r = 0; r < rings; ++r) {
    for (int k = 0; k < particlesPerRing; ++k) {
      system->Emit(engine::Color32(color), ownTransform->position(), ownTransform->right() * speed);
      ownTransform->Rotate(rotationAxis * step, engine::Space::Self);
      if (particleDelay > 0) co_await WaitForEngineTime(ParticleEngineApi::engineTime + particleDelay);
    }
    if (ringDelay > 0) co_await WaitForEngineTime(ParticleEngineApi::engineTime + ringDelay);
  }
  if (endAction != 1 && endAction != 2) co_return;
  co_await engine::WaitForSeconds{system->lifetime};
  if (endAction == 1)
    gameObject().SetActive(false);
  else
    Destroy(&gameObject());
}

void TimedCoroutineEmitter::Start() { StartCoroutine(Cycle()); }

// The ramp compares before it adds, so its last step may pass the target; with a target of 0 or
// less there is no ramp and no turbulence in the whole cycle.
engine::Coroutine TimedCoroutineEmitter::Cycle() {
  if (!system) system = GetComponent<ParticleEngineSystem>();
  system->emit = true;
  system->turbulenceStrength = 0.0f;
  co_await engine::WaitForSeconds{startDelay};
  while (system->turbulenceStrength < targetStrength) {
    system->turbulenceStrength += rampSpeed * engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds{holdTime};
  system->emit = false;
  co_await engine::WaitForSeconds{restTime};
  if (loop) StartCoroutine(Cycle());
}

}  // namespace effects
