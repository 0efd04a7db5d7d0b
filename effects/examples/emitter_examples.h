#pragma once
// Scripts that emit into a particle system from the pointer or a timer: a particle where the
// user clicks a collider, a burst on each click, volleys from a list of emitter transforms at a
// fixed interval, and a stream under the pointer while the primary button is held. Each waits
// while its system boots and makes its pool (a new scene's first frames).

#include <vector>

#include "effects/core/particle_engine_system.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"

namespace effects {

class EmptyParticleDemoScript final : public engine::Script {
 public:
  ENGINE_COMPONENT(EmptyParticleDemoScript)
};

class ParticleClickTrigger final : public engine::Script {
 public:
  ENGINE_COMPONENT(ParticleClickTrigger)

  engine::Ref<ParticleEngineSystem> system;  // the own object's when empty at Start
  engine::Vector3 velocity;
  engine::Color32 color{engine::Color::white};

  void Start() override;
  void Update() override;
};

class ParticleBurstOnClick final : public engine::Script {
 public:
  ENGINE_COMPONENT(ParticleBurstOnClick)

  int count = 10;
  engine::Vector3 position;
  engine::Vector3 velocityMin{-10.0f, -10.0f, -10.0f};
  engine::Vector3 velocityMax{10.0f, 10.0f, 10.0f};
  engine::Color color = engine::Color::white;
  engine::Ref<ParticleEngineSystem> system;  // the own object's when empty at Start

  void Start() override;
  void Update() override;
};

class ParticleTimedEmitter final : public engine::Script {
 public:
  ENGINE_COMPONENT(ParticleTimedEmitter)

  engine::Ref<ParticleEngineSystem> system;
  int count = 1;
  float interval = 0.1f;  // seconds
  engine::Color32 color{engine::Color::white};
  engine::Vector3 positionMin, positionMax;  // around each emitter
  engine::Vector3 velocityMin, velocityMax;
  std::vector<engine::Ref<engine::Transform>> emitters;
  float lastEmitTime = 0.0f;

  void Update() override;
};

class DragEmitter final : public engine::Script {
 public:
  ENGINE_COMPONENT(DragEmitter)

  static constexpr float kParticlesPerSecond = 4000.0f;

  engine::Ref<engine::Transform> cursor;  // optional: moved to the pointed point
  engine::Ref<ParticleEngineSystem> system;

  void Start() override;
  void Update() override;
};

// The point on a collider under the mouse pointer, at most `maxDistance` away; false on a miss.
bool PointerHit(engine::Vector3& point, float maxDistance);

}  // namespace effects
