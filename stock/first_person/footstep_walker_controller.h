#pragma once
// FootstepWalkerController: a first-person character on a character controller. It reads the
// hub's movement axes and jump button, looks with CursorLookRotation, moves along the ground's
// surface at the full walk or run speed for any non-zero input, jumps, falls under scaled gravity,
// plays footstep, jump and landing sounds paced by a step cycle, bobs and dips the camera, and
// pushes loose rigid bodies it walks into.
//
// Frame order: Update looks, latches the jump press and notices landings (landing sound, dip);
// FixedUpdate moves, jumps, advances the step cycle and places the camera. The controller's
// hit callback runs inside Move, so it sees the flags of the move before.
//
// Footsteps: only while grounded; with two or more clips a random one other than the last
// played (the list keeps the last at index 0), with one clip that clip, with none nothing.

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"
#include "stock/first_person/cursor_look_rotation.h"
#include "stock/first_person/curve_head_bob.h"
#include "stock/first_person/field_of_view_pulse.h"
#include "stock/first_person/landing_dip.h"

namespace stock {

class FootstepWalkerController final : public engine::Script {
 public:
  ENGINE_COMPONENT(FootstepWalkerController)

  // The collision flags value of a move that touched only below.
  static constexpr int kBelowOnly = 4;
  static constexpr float kPushShare = 0.1f;         // of the controller's velocity, as an impulse
  static constexpr float kLandingStepDelay = 0.5f;  // step-cycle distance to the first step after a landing

  // Settings (the scene sets them).
  bool walking = true;
  float walkSpeed = 5.0f;
  float runSpeed = 10.0f;
  float runStrideFactor = 0.7f;
  float jumpSpeed = 10.0f;
  float groundStickForce = 10.0f;
  float gravityMultiplier = 2.0f;
  CursorLookRotation look;
  FieldOfViewPulse fovPulse;
  bool useHeadBob = true;
  CurveHeadBob headBob;
  LandingDip landingDip;
  float stepInterval = 5.0f;
  std::vector<engine::Ref<engine::AudioClip>> footstepSounds;
  engine::Ref<engine::AudioClip> jumpSound;
  engine::Ref<engine::AudioClip> landSound;

  // State.
  engine::Ref<engine::Camera> viewCamera;
  bool jumpRequested = false;
  engine::Vector2 moveInput;
  engine::Vector3 moveDirection;
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<engine::AudioSource> audioSource;
  int collisionFlags = 0;
  bool previouslyGrounded = false;
  bool jumping = false;
  engine::Vector3 originalCameraPosition;
  float stepCycle = 0.0f;
  float nextStep = 0.0f;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnControllerColliderHit(engine::ControllerColliderHit& hit) override;

 private:
  [[nodiscard]] float Speed() const { return walking ? walkSpeed : runSpeed; }
  // The speed the step cycle and the bob run at.
  [[nodiscard]] float StrideSpeed() const;
  void Move(float speed);
  void ProgressStepCycle();
  void PlayFootstep();
  void PlaySound(const engine::Ref<engine::AudioClip>& clip);
  void PlaceCamera();
};

}  // namespace stock
