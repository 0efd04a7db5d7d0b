/*
 * Runs a walking character on two clocks. Update turns the view, latches the jump press and reacts
 * to landings, while FixedUpdate moves the body, advances the step cycle and places the camera.
 * They share moveDirection, whose vertical part carries over between steps as the jump or fall
 * speed, and the flags that tell a jump from a walk off an edge. Start must have filled the
 * component references before either runs.
 */
#include "stock/first_person/footstep_walker_controller.h"

#include <utility>

#include "platform/loop/time.h"
#include "platform/math/random.h"
#include "platform/object/game_object.h"
#include "platform/object/layer_mask.h"
#include "platform/physics/physics.h"
#include "stock/virtual_input/input_names.h"
#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {

void FootstepWalkerController::Start() {
  controller = GetComponent<engine::CharacterController>();
  viewCamera = engine::Camera::main();
  originalCameraPosition = viewCamera->transform().localPosition();
  fovPulse.Prepare(viewCamera);
  headBob.Prepare(*viewCamera, stepInterval);
  stepCycle = 0.0f;
  nextStep = 0.0f;
  jumping = false;
  audioSource = GetComponent<engine::AudioSource>();
  look.Capture(transform(), viewCamera->transform());
}

void FootstepWalkerController::Update() {
  look.ApplyLook(transform(), viewCamera->transform());
  // The press shows for one frame, and a frame may pass without a fixed step, so it is held until
  // Move uses it on the ground.
  if (!jumpRequested) jumpRequested = VirtualInputHub::GetButtonDown(JumpName);
  const bool grounded = controller->isGrounded();
  if (!previouslyGrounded && grounded) {
    StartCoroutine(landingDip.DipRoutine());
    PlaySound(landSound);
    nextStep = stepCycle + kLandingStepDelay;
    moveDirection.y = 0.0f;
    jumping = false;
  }
  // Walking off an edge would otherwise begin the fall at groundStickForce downward.
  if (!grounded && !jumping && previouslyGrounded) moveDirection.y = 0.0f;
  previouslyGrounded = grounded;
}

float FootstepWalkerController::StrideSpeed() const {
  // Walking at 5 gives 5 + 5 = 10, so a stepInterval of 5 lasts half a second; running at 10 gives
  // 10 + 7 = 17, about 0.29 seconds a step.
  return controller->velocity().magnitude() + Speed() * (walking ? 1.0f : runStrideFactor);
}

void FootstepWalkerController::FixedUpdate() {
  moveInput = engine::Vector2(VirtualInputHub::GetAxis(HorizontalAxisName),
                              VirtualInputHub::GetAxis(VerticalAxisName));
  if (moveInput.sqrMagnitude() > 1.0f) moveInput = moveInput.normalized();
  Move(Speed());
  ProgressStepCycle();
  PlaceCamera();
  if (look.lockCursor) look.PollCursorKeys();
}

// Along the ground's surface at the full speed; jumping or falling vertically.
void FootstepWalkerController::Move(float speed) {
  engine::CharacterController& body = *controller;
  engine::Vector3 desired = transform().forward() * moveInput.y + transform().right() * moveInput.x;
  engine::RaycastHit hit;
  engine::Physics::SphereCast(transform().position(), body.radius, engine::Vector3::down, hit,
                              body.height / 2.0f, engine::kAllLayers,
                              engine::QueryTriggerInteraction::Ignore);
  desired = engine::Vector3::ProjectOnPlane(desired, hit.normal).normalized();
  // Only the horizontal parts of the unit direction are kept, so on a 30 degree climb a speed of 5
  // becomes about 4.3 across the ground.
  moveDirection.x = desired.x * speed;
  moveDirection.z = desired.z * speed;

  const float step = engine::Time::fixedDeltaTime();
  if (body.isGrounded()) {
    // Set afresh on each grounded step, so no fall speed builds up while the downward push keeps
    // contact on slopes.
    moveDirection.y = -groundStickForce;
    if (jumpRequested) {
      moveDirection.y = jumpSpeed;
      PlaySound(jumpSound);
      jumpRequested = false;
      jumping = true;
    }
  } else {
    moveDirection += engine::Physics::gravity * gravityMultiplier * step;
  }
  collisionFlags = static_cast<int>(body.Move(moveDirection * step));
}

void FootstepWalkerController::ProgressStepCycle() {
  if (controller->velocity().sqrMagnitude() > 0.0f && moveInput != engine::Vector2::zero)
    stepCycle += StrideSpeed() * engine::Time::fixedDeltaTime();
  if (!(stepCycle > nextStep)) return;
  // Rescheduled before the ground test in PlayFootstep, so a step due in the air passes silently
  // instead of waiting for the landing.
  nextStep = stepCycle + stepInterval;
  PlayFootstep();
}

void FootstepWalkerController::PlayFootstep() {
  if (!controller->isGrounded() || footstepSounds.empty()) return;
  const int count = static_cast<int>(footstepSounds.size());
  // With clips A, B, C, drawing index 2 plays C and the swap leaves C, B, A, so C cannot come up
  // next.
  const int n = count > 1 ? engine::Random::Range(1, count) : 0;
  audioSource->clip = footstepSounds[static_cast<std::size_t>(n)];
  audioSource->PlayOneShot(audioSource->clip);
  std::swap(footstepSounds[static_cast<std::size_t>(n)], footstepSounds[0]);
}

void FootstepWalkerController::PlaySound(const engine::Ref<engine::AudioClip>& clip) {
  audioSource->clip = clip;
  audioSource->Play();
}

void FootstepWalkerController::PlaceCamera() {
  if (!useHeadBob) return;
  engine::Transform& camera = viewCamera->transform();
  if (controller->velocity().magnitude() > 0.0f && controller->isGrounded()) {
    engine::Vector3 position = headBob.BobOffset(StrideSpeed());
    position.y -= landingDip.GetOffset();
    camera.set_localPosition(position);
  } else {
    // Standing or airborne, the height returns to rest less the dip, while the sideways place
    // stays where the bob left it.
    engine::Vector3 position = camera.localPosition();
    position.y = originalCameraPosition.y - landingDip.GetOffset();
    camera.set_localPosition(position);
  }
}

void FootstepWalkerController::OnControllerColliderHit(engine::ControllerColliderHit& hit) {
  // After a move that touched only the ground nothing is pushed, so a body merely stood upon is
  // left alone.
  if (collisionFlags == kBelowOnly) return;
  const engine::Ref<engine::Rigidbody> body = hit.rigidbody();
  if (!body || body->isKinematic) return;
  body->AddForceAtPosition(controller->velocity() * kPushShare, hit.point, engine::ForceMode::Impulse);
}

}  // namespace stock
