#pragma once
// AnimatedCapsuleCharacter: a third-person character of an animator with root motion, a rigid body
// and a capsule collider on one object. A driver hands it one move per step (Drive); it owns every
// movement rule:
//   1. the move is cut to unit length and turned into local space;
//   2. a ray from 0.1 above the feet, down over groundCheckDistance, decides grounded (root motion
//      on) or airborne (off), and the move is projected onto the ground;
//   3. turn = atan2(x, z) radians, forward = z; the object turns by turn x a speed in degrees per
//      second from stationaryTurnSpeed (forward 0) to movingTurnSpeed (forward 1);
//   4. grounded: a jump (not crouching, animator in GroundedStateName) sets the vertical speed to
//      jumpPower; airborne: extra gravity as a force, and a short probe while rising;
//   5. crouching halves the capsule; it stands again only when an upward sphere cast finds room,
//      and a low ceiling crouches it without the request;
//   6. the animator parameters follow (Forward and Turn damped over 0.1 s).
// OnAnimatorMove turns the frame's root motion into the body's velocity while grounded.

#include "platform/animation/animator.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace stock {

class AnimatedCapsuleCharacter final : public engine::Script {
 public:
  ENGINE_COMPONENT(AnimatedCapsuleCharacter)

  static constexpr float kGroundProbeLift = 0.1f;   // the probe starts this far above the feet
  static constexpr float kJumpProbe = 0.1f;         // probe length right after a take-off
  static constexpr float kRisingProbe = 0.01f;      // while rising
  static constexpr float kAnimatorDampTime = 0.1f;  // seconds
  static constexpr float kHalfCycle = 0.5f;

  float movingTurnSpeed = 360.0f;  // degrees per second (per radian of turn amount)
  float stationaryTurnSpeed = 180.0f;
  float jumpPower = 12.0f;
  float gravityMultiplier = 2.0f;  // 1 to 4
  float runCycleLegOffset = 0.2f;
  float moveSpeedMultiplier = 1.0f;
  float animSpeedMultiplier = 1.0f;
  float groundCheckDistance = 0.1f;

  engine::Ref<engine::Rigidbody> body;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::CapsuleCollider> capsule;
  bool isGrounded = false;
  float originalGroundCheckDistance = 0.0f;
  float turnAmount = 0.0f;  // radians
  float forwardAmount = 0.0f;
  engine::Vector3 groundNormal = engine::Vector3::up;
  float capsuleHeight = 0.0f;
  engine::Vector3 capsuleCenter;
  bool crouching = false;

  void Start() override;
  // One movement step; `move` in world space.
  void Drive(engine::Vector3 move, bool crouch, bool jump);
  void OnAnimatorMove() override;

 private:
  void CheckGroundStatus();
  void ApplyExtraTurnRotation();
  void HandleGroundedMovement(bool crouch, bool jump);
  void HandleAirborneMovement();
  void ScaleCapsuleForCrouching(bool crouch);
  void PreventStandingInLowHeadroom();
  // Whether the upward sphere cast from the feet finds something within the standing height.
  [[nodiscard]] bool HeadroomBlocked() const;
  void UpdateAnimator(const engine::Vector3& move);
};

}  // namespace stock
