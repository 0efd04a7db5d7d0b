/*
 * Moves a rigid body by impulses and steers it from the camera's view. GroundCheck opens each
 * fixed step because the push, the drag, the jump and the sleep test all depend on the contact it
 * records. Update turns the view and latches jumps, and FixedUpdate consumes that latch. Start
 * fetches the body and capsule, but viewCamera must already be set by then.
 */
#include "stock/first_person/rigidbody_walker.h"

#include <cmath>

#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/object/game_object.h"
#include "platform/object/layer_mask.h"
#include "platform/object/transform.h"
#include "platform/physics/physics.h"
#include "stock/virtual_input/input_names.h"
#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {

void RigidbodyWalkerMovement::ChooseTargetSpeed(const engine::Vector2& input) {
  if (input == engine::Vector2::zero) return;
  // A diagonal of x 1, y 0.5 first picks strafeSpeed 4, then forwardSpeed 8 replaces it.
  if (input.x > 0.0f || input.x < 0.0f) currentTargetSpeed = strafeSpeed;
  if (input.y < 0.0f) currentTargetSpeed = backwardSpeed;
  if (input.y > 0.0f) currentTargetSpeed = forwardSpeed;
}

void RigidbodyWalker::Start() {
  body = GetComponent<engine::Rigidbody>();
  capsule = GetComponent<engine::CapsuleCollider>();
  look.Capture(transform(), viewCamera->transform());
}

void RigidbodyWalker::Update() {
  RotateView();
  if (VirtualInputHub::GetButtonDown(JumpName) && !jumpRequested) jumpRequested = true;
}

void RigidbodyWalker::RotateView() {
  // The threshold is the smallest positive float, so this skips only a time scale of exactly zero,
  // as in a paused game.
  if (std::abs(engine::Time::timeScale()) < kInputThreshold) return;
  const float oldYaw = transform().eulerAngles().y;
  look.ApplyLook(transform(), viewCamera->transform());
  // A view that did not turn leaves the velocity alone, so a sleeping body stays asleep.
  const float turned = transform().eulerAngles().y - oldYaw;
  // Turning the velocity with the yaw keeps the motion in step with the view; a wrap from 359 to 1
  // gives -358, the same rotation as 2.
  if ((grounded || advanced.airControl) && turned != 0.0f)
    body->set_velocity(engine::Quaternion::AngleAxis(turned, engine::Vector3::up) * body->velocity());
}

float RigidbodyWalker::SlopeMultiplier() const {
  return movement.slopeCurve.Evaluate(engine::Vector3::Angle(groundContactNormal, engine::Vector3::up));
}

bool RigidbodyWalker::CastDown(float extra, engine::RaycastHit& hit) const {
  // A capsule 2 high with radius 0.5 and 0.01 extra reaches 0.51, so a full-width sphere probes
  // 0.01 below the capsule's bottom.
  const float reach = capsule->height / 2.0f - capsule->radius + extra;
  return engine::Physics::SphereCast(transform().position(), capsule->radius * (1.0f - advanced.shellOffset),
                                     engine::Vector3::down, hit, reach, engine::kAllLayers,
                                     engine::QueryTriggerInteraction::Ignore);
}

void RigidbodyWalker::GroundCheck() {
  previouslyGrounded = grounded;
  engine::RaycastHit hit;
  grounded = CastDown(advanced.groundCheckDistance, hit);
  // Up stands in for the normal in the air, so an air-control push is projected to the horizontal.
  groundContactNormal = grounded ? hit.normal : engine::Vector3::up;
  // A jump ends only on the step that goes from air to ground, since the cast can still hit the
  // ground just after take-off.
  if (!previouslyGrounded && grounded && jumping) jumping = false;
}

void RigidbodyWalker::StickToGround() {
  engine::RaycastHit hit;
  if (CastDown(advanced.stickToGroundDistance, hit) &&
      engine::Vector3::Angle(hit.normal, engine::Vector3::up) < kStickMaxSlope)
    body->set_velocity(engine::Vector3::ProjectOnPlane(body->velocity(), hit.normal));
}

void RigidbodyWalker::FixedUpdate() {
  GroundCheck();
  const engine::Vector2 input(VirtualInputHub::GetAxis(HorizontalAxisName),
                              VirtualInputHub::GetAxis(VerticalAxisName));
  movement.ChooseTargetSpeed(input);
  const bool anyInput = std::abs(input.x) > kInputThreshold || std::abs(input.y) > kInputThreshold;
  engine::Rigidbody& rigidbody = *body;

  if (anyInput && (advanced.airControl || grounded)) {
    const engine::Transform& camera = viewCamera->transform();
    engine::Vector3 desired = camera.forward() * input.y + camera.right() * input.x;
    desired = engine::Vector3::ProjectOnPlane(desired, groundContactNormal).normalized() *
              movement.currentTargetSpeed;
    // The speed compared includes the vertical part: at a target of 8, pushing stops once the
    // squared speed reaches 64.
    if (rigidbody.velocity().sqrMagnitude() < movement.currentTargetSpeed * movement.currentTargetSpeed)
      rigidbody.AddForce(desired * SlopeMultiplier(), engine::ForceMode::Impulse);
  }

  if (grounded) {
    rigidbody.drag = kGroundedDrag;
    if (jumpRequested) {
      rigidbody.drag = kAirborneDrag;
      const engine::Vector3 v = rigidbody.velocity();
      // Clearing the vertical speed first gives the same take-off on a climb as on a descent.
      rigidbody.set_velocity(engine::Vector3(v.x, 0.0f, v.z));
      rigidbody.AddForce(engine::Vector3(0.0f, movement.jumpForce, 0.0f), engine::ForceMode::Impulse);
      jumping = true;
    } else if (!jumping && !anyInput && rigidbody.velocity().magnitude() < kSleepSpeed) {
      rigidbody.Sleep();
    }
  } else {
    rigidbody.drag = kAirborneDrag;
    // previouslyGrounded holds for just the first airborne step, so the pull to the surface is
    // tried once per drop.
    if (previouslyGrounded && !jumping) StickToGround();
  }
  jumpRequested = false;
}

}  // namespace stock
