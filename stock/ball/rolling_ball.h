#pragma once
// RollingBall: a physics ball rolled by torque (or pushed by force) along a move direction, which
// hops when asked while it is within kGroundProbe of the ground below its centre.
// RollingBallInput: reads the hub's movement axes relative to the main camera (the world axes when
// there is none, with one warning) and the jump button (held, not just pressed) each frame, and
// hands them to the ball at each fixed step; the jump is consumed by that step.

#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/transform.h"
#include "platform/physics/rigidbody.h"

namespace stock {

class RollingBall final : public engine::Script {
 public:
  ENGINE_COMPONENT(RollingBall)

  static constexpr float kGroundProbe = 1.0f;  // world units below the centre

  float movePower = 5.0f;
  bool useTorque = true;
  float maxAngularVelocity = 25.0f;  // radians per second
  float jumpPower = 2.0f;            // impulse, newton-seconds
  engine::Ref<engine::Rigidbody> body;

  void Start() override;
  // One physics step's input: `move` is unit length or zero.
  void Roll(const engine::Vector3& move, bool jump);
};

class RollingBallInput final : public engine::Script {
 public:
  ENGINE_COMPONENT(RollingBallInput)

  engine::Ref<RollingBall> ball;
  engine::Vector3 move;
  engine::Ref<engine::Transform> cameraTransform;
  engine::Vector3 cameraForward;
  bool jump = false;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
};

}  // namespace stock
