#pragma once
// Movers and rotators: ConstantTranslator moves at a constant local velocity; RandomDriftMover
// drifts from a jittered start velocity and acceleration, damped and falling under gravity;
// RandomRotationRepeater turns toward a new random rotation every `interval` seconds;
// FixedAxisRotator turns at fixed degrees per second about its local axes.

#include "effects/examples/language_script.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace effects {

class ConstantTranslator final : public LanguageScript {
 public:
  ENGINE_COMPONENT(ConstantTranslator)

  engine::Vector3 velocity{0.0f, 1.0f, 0.0f};  // units per second, local space

  void Update() override;
};

class RandomDriftMover final : public LanguageScript {
 public:
  ENGINE_COMPONENT(RandomDriftMover)

  engine::Vector3 velocity{0.0f, 1.0f, 0.0f};
  engine::Vector3 velocityJitter;
  engine::Vector3 acceleration;
  engine::Vector3 accelerationJitter;
  float gravity = -10.0f;
  float damping = 1.0f;
  float dampedValue = 0.0f;
  float elapsed = 0.0f;
  float stopThreshold = 0.001f;
  float fallSpeed = 0.0f;

  void Start() override;
  void Update() override;
};

class RandomRotationRepeater final : public LanguageScript {
 public:
  ENGINE_COMPONENT(RandomRotationRepeater)

  engine::Quaternion targetRotation = engine::Quaternion::identity;
  float interval = 1.0f;

  void Start() override;
  void Update() override;
  void PickTarget();

  static const engine::MethodTable& Table();
  [[nodiscard]] const engine::MethodTable& Methods() const override { return Table(); }
};

class FixedAxisRotator final : public LanguageScript {
 public:
  ENGINE_COMPONENT(FixedAxisRotator)

  float xSpeed = 90.0f;  // degrees per second
  float ySpeed = 0.0f;
  float zSpeed = 0.0f;

  void Update() override;
};

}  // namespace effects
