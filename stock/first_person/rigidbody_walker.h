#pragma once
// RigidbodyWalker: a first-person character that moves a rigid body with a capsule collider by
// impulses. Each fixed step it finds the ground with a sphere cast under the capsule, pushes
// toward a target speed chosen by the input direction (weakened on steep ground by the slope
// curve), brakes with drag 5 on the ground, jumps with an upward impulse, sleeps the body when
// it is idle and slow, and keeps the body on the ground when it runs over a small drop.
// Update turns the view (and, grounded or with air control, the velocity with it) and latches
// the jump press; a press still pending at the end of an airborne fixed step is dropped.

#include "platform/animation/animation_curve.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "stock/first_person/cursor_look_rotation.h"

namespace stock {

class RigidbodyWalkerMovement {
 public:
  float forwardSpeed = 8.0f;
  float backwardSpeed = 4.0f;
  float strafeSpeed = 4.0f;
  float jumpForce = 30.0f;  // upward impulse
  // Push factor by ground angle in degrees.
  engine::AnimationCurve slopeCurve{{-90.0f, 1.0f}, {0.0f, 1.0f}, {90.0f, 0.0f}};
  float currentTargetSpeed = 8.0f;

  // A zero input keeps the last speed; otherwise strafe, then backward, then forward (later wins).
  void ChooseTargetSpeed(const engine::Vector2& input);
};

class RigidbodyWalkerAdvanced {
 public:
  float groundCheckDistance = 0.01f;   // below the capsule's lower sphere
  float stickToGroundDistance = 0.5f;  // reach of the stick-to-ground test
  bool airControl = false;
  float shellOffset = 0.0f;  // "set it to 0.1 or more if you get stuck in wall"
};

class RigidbodyWalker final : public engine::Script {
 public:
  ENGINE_COMPONENT(RigidbodyWalker)

  static constexpr float kGroundedDrag = 5.0f;
  static constexpr float kAirborneDrag = 0.0f;
  static constexpr float kSleepSpeed = 1.0f;               // a grounded idle body slower than this sleeps
  static constexpr float kStickMaxSlope = 85.0f;           // degrees: steeper ground is not stuck to
  static constexpr float kInputThreshold = 1.401298e-45f;  // the smallest positive float

  engine::Ref<engine::Camera> viewCamera;
  RigidbodyWalkerMovement movement;
  CursorLookRotation look;
  RigidbodyWalkerAdvanced advanced;
  engine::Ref<engine::Rigidbody> body;
  engine::Ref<engine::CapsuleCollider> capsule;
  engine::Vector3 groundContactNormal = engine::Vector3::up;
  bool jumpRequested = false;
  bool previouslyGrounded = false;
  bool jumping = false;
  bool grounded = false;

  [[nodiscard]] engine::Vector3 GetVelocity() const { return body->velocity(); }
  [[nodiscard]] bool IsGrounded() const noexcept { return grounded; }
  [[nodiscard]] bool IsJumping() const noexcept { return jumping; }
  [[nodiscard]] bool IsRunning() const noexcept { return false; }
  // The slope curve at the ground's angle from up.
  [[nodiscard]] float SlopeMultiplier() const;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  // A sphere a little thinner than the capsule, cast down from its centre over the distance
  // from there to the lower sphere's centre plus `extra`.
  bool CastDown(float extra, engine::RaycastHit& hit) const;
  void GroundCheck();
  void StickToGround();
  void RotateView();
};

}  // namespace stock
