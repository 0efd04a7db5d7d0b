#pragma once
// Scripts that switch or shape a particle system: SineMover circles its layer offset;
// ProximityToggle and ProximityActivator switch emission or the whole object by the distance of a
// target; ParticleEmitToggle and ClickActiveToggle switch emission or an object on each click;
// SystemViewCuller stops the calculation of a system far away or outside the viewer's view angle.

#include "effects/core/particle_engine_system.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"

namespace effects {

class SineMover final : public engine::Script {
 public:
  ENGINE_COMPONENT(SineMover)

  engine::Ref<ParticleEngineSystem> system;
  float amplitude = 0.1f;
  engine::Vector3 baseOffset;

  void Start() override;
  void Update() override;
};

class ProximityToggle final : public engine::Script {
 public:
  ENGINE_COMPONENT(ProximityToggle)

  engine::Ref<ParticleEngineSystem> system;
  engine::Ref<engine::Transform> target;
  float range = 10.0f;

  void Update() override;
};

class ParticleEmitToggle final : public engine::Script {
 public:
  ENGINE_COMPONENT(ParticleEmitToggle)

  engine::Ref<ParticleEngineSystem> system;

  void Update() override;
};

// Must not sit on the system's own object: it would switch itself off for good.
class ProximityActivator final : public engine::Script {
 public:
  ENGINE_COMPONENT(ProximityActivator)

  engine::Ref<ParticleEngineSystem> system;
  engine::Ref<engine::Transform> target;
  float range = 10.0f;

  void Update() override;
};

class ClickActiveToggle final : public engine::Script {
 public:
  ENGINE_COMPONENT(ClickActiveToggle)

  engine::Ref<engine::GameObject> target;

  void Update() override;
};

class SystemViewCuller final : public engine::Script {
 public:
  ENGINE_COMPONENT(SystemViewCuller)

  engine::Ref<ParticleEngineSystem> system;  // the own object's when empty at Start
  engine::Ref<engine::Transform> viewer;
  float maxDistance = 100.0f;
  float maxAngle = 90.0f;  // degrees

  void Start() override;
  void Update() override;
};

}  // namespace effects
