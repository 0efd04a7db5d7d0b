/*
 * Moves a character from one Drive call per step, whose order matters: the ground check sets
 * isGrounded and groundNormal, which the later steps read, and the animator is fed last from the
 * results. Start must run before Drive, since it finds the components and saves the standing
 * capsule and probe length that are restored later. On the ground the animation's own motion sets
 * the velocity, through OnAnimatorMove; in the air physics does.
 */
#include "stock/characters/animated_capsule_character.h"

#include <cmath>

#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/object/layer_mask.h"
#include "platform/object/transform.h"
#include "platform/physics/physics.h"
#include "stock/characters/character_names.h"

namespace stock {

void AnimatedCapsuleCharacter::Start() {
  animator = GetComponent<engine::Animator>();
  body = GetComponent<engine::Rigidbody>();
  capsule = GetComponent<engine::CapsuleCollider>();
  capsuleHeight = capsule->height;
  capsuleCenter = capsule->center;
  // Added to the constraints already set, so collisions cannot tip the body; turning is done
  // through the transform instead.
  body->constraints = body->constraints | engine::RigidbodyConstraints::FreezeRotation;
  originalGroundCheckDistance = groundCheckDistance;
}

void AnimatedCapsuleCharacter::Drive(engine::Vector3 move, bool crouch, bool jump) {
  // Only longer moves are cut, so a half-pushed stick keeps its smaller length and a slower walk.
  if (move.magnitude() > 1.0f) move = move.normalized();
  move = transform().InverseTransformDirection(move);
  CheckGroundStatus();
  move = engine::Vector3::ProjectOnPlane(move, groundNormal);
  turnAmount = std::atan2(move.x, move.z);
  forwardAmount = move.z;
  ApplyExtraTurnRotation();
  if (isGrounded)
    HandleGroundedMovement(crouch, jump);
  else
    HandleAirborneMovement();
  ScaleCapsuleForCrouching(crouch);
  PreventStandingInLowHeadroom();
  UpdateAnimator(move);
}

void AnimatedCapsuleCharacter::CheckGroundStatus() {
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(transform().position() + engine::Vector3::up * kGroundProbeLift,
                               engine::Vector3::down, hit, groundCheckDistance)) {
    groundNormal = hit.normal;
    isGrounded = true;
    animator->applyRootMotion = true;
  } else {
    isGrounded = false;
    groundNormal = engine::Vector3::up;
    animator->applyRootMotion = false;
  }
}

void AnimatedCapsuleCharacter::ApplyExtraTurnRotation() {
  // A move straight to the right has turn 1.57 and forward 0, so with the defaults it turns at 180
  // x 1.57, about 283 degrees per second. A zero move gives atan2(0, 0) = 0 and no turn.
  const float turnSpeed = engine::Mathf::Lerp(stationaryTurnSpeed, movingTurnSpeed, forwardAmount);
  transform().Rotate(engine::Vector3(0.0f, turnAmount * turnSpeed * engine::Time::deltaTime(), 0.0f));
}

void AnimatedCapsuleCharacter::HandleGroundedMovement(bool crouch, bool jump) {
  if (!jump || crouch || !animator->GetCurrentAnimatorStateInfo(0).IsName(GroundedStateName)) return;
  const engine::Vector3 v = body->velocity();
  body->set_velocity(engine::Vector3(v.x, jumpPower, v.z));
  // Cleared at once so that the capsule and animator steps of this same Drive already treat the
  // character as airborne.
  isGrounded = false;
  animator->applyRootMotion = false;
  groundCheckDistance = kJumpProbe;
}

void AnimatedCapsuleCharacter::HandleAirborneMovement() {
  const engine::Vector3 extra = engine::Physics::gravity * gravityMultiplier - engine::Physics::gravity;
  body->AddForce(extra);
  // While rising, the ray starts 0.1 above the feet and is 0.01 long, so it ends above them and
  // cannot ground the character again just after take-off. Falling restores the full length for
  // the landing.
  groundCheckDistance = body->velocity().y < 0.0f ? originalGroundCheckDistance : kRisingProbe;
}

bool AnimatedCapsuleCharacter::HeadroomBlocked() const {
  const float r = capsule->radius * 0.5f;
  engine::RaycastHit hit;
  // Uses the saved standing height, not the collider's current one, so a halved capsule is still
  // tested for room to stand.
  return engine::Physics::SphereCast(body->position() + engine::Vector3::up * r, r, engine::Vector3::up, hit,
                                     capsuleHeight - r, engine::kAllLayers,
                                     engine::QueryTriggerInteraction::Ignore);
}

void AnimatedCapsuleCharacter::ScaleCapsuleForCrouching(bool crouch) {
  if (isGrounded && crouch) {
    // Without this return a held crouch would halve the capsule again at each step: 2, 1, 0.5.
    if (crouching) return;
    capsule->height = capsule->height / 2.0f;
    capsule->center = capsule->center / 2.0f;
    crouching = true;
    return;
  }
  if (HeadroomBlocked()) {
    crouching = true;
    return;
  }
  capsule->height = capsuleHeight;
  capsule->center = capsuleCenter;
  crouching = false;
}

void AnimatedCapsuleCharacter::PreventStandingInLowHeadroom() {
  if (!crouching && HeadroomBlocked()) crouching = true;
}

void AnimatedCapsuleCharacter::UpdateAnimator(const engine::Vector3& move) {
  const float dt = engine::Time::deltaTime();
  engine::Animator& a = *animator;
  a.SetFloat(ForwardParam, forwardAmount, kAnimatorDampTime, dt);
  a.SetFloat(TurnParam, turnAmount, kAnimatorDampTime, dt);
  a.SetBool(CrouchBool, crouching);
  a.SetBool(OnGroundBool, isGrounded);
  if (!isGrounded) a.SetFloat(JumpName, body->velocity().y);
  const float runCycle =
      engine::Mathf::Repeat(a.GetCurrentAnimatorStateInfo(0).normalizedTime + runCycleLegOffset, 1.0f);
  // Picks the leg by the half of the run cycle: a normalised time of 3.4 plus the offset 0.2 wraps
  // to 0.6, so the sign is -1. The parameter is set only on the ground and keeps its last value
  // during a jump.
  const float jumpLeg = (runCycle < kHalfCycle ? 1.0f : -1.0f) * forwardAmount;
  if (isGrounded) a.SetFloat(JumpLegParam, jumpLeg);
  a.speed = isGrounded && move.magnitude() > 0.0f ? animSpeedMultiplier : 1.0f;
}

void AnimatedCapsuleCharacter::OnAnimatorMove() {
  const float dt = engine::Time::deltaTime();
  // A zero time step would divide by zero below.
  if (!isGrounded || !(dt > 0.0f)) return;
  engine::Vector3 v = animator->deltaPosition() * moveSpeedMultiplier / dt;
  // The vertical speed stays with physics, so root motion does not cancel gravity.
  v.y = body->velocity().y;
  body->set_velocity(v);
}

}  // namespace stock
