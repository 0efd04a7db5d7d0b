#pragma once
// Routines that emit over time. CoroutineSpawner emits rings of particles from its object, turning
// the emitter between two particles so that each ring leaves in every direction of a plane;
// TimedCoroutineEmitter cycles a system through emission, a turbulence ramp, a stop and a rest.
// Both run as coroutines of their component: deactivating or destroying the object ends them.

#include "effects/core/particle_engine_system.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"

namespace effects {

class CoroutineSpawner final : public engine::Script {
 public:
  ENGINE_COMPONENT(CoroutineSpawner)

  int particlesPerRing = 30;
  float speed = 10.0f;  // along the emitter's right axis
  int rings = 1;
  engine::Vector3 rotationAxis{0.0f, 0.0f, 1.0f};  // local axis turned about between two particles
  engine::Color color = engine::Color::white;
  float startDelay = 0.0f;     // engine seconds before the first ring
  float particleDelay = 0.0f;  // engine seconds between two particles of a ring
  float ringDelay = 0.0f;      // engine seconds after each ring
  // After the last ring and the system's lifetime: 1 deactivates the object, 2 destroys it; any
  // other value ends at once.
  int endAction = 0;
  engine::Ref<engine::Transform> ownTransform;
  engine::Ref<ParticleEngineSystem> system;

  void Start() override;

 private:
  engine::Coroutine RingRoutine();
};

class TimedCoroutineEmitter final : public engine::Script {
 public:
  ENGINE_COMPONENT(TimedCoroutineEmitter)

  float startDelay = 3.0f;  // seconds of emission before the ramp
  float holdTime = 0.0f;    // seconds at full turbulence before emission stops
  float restTime = 4.0f;    // seconds without emission before the cycle ends
  float rampSpeed = 2.0f;   // turbulence strength gained per second
  float targetStrength = 4.0f;
  bool loop = false;
  engine::Ref<ParticleEngineSystem> system;  // the own object's when empty

  void Start() override;

 private:
  engine::Coroutine Cycle();
};

}  // namespace effects
