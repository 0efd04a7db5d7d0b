// The two first-person demonstration scenes. Both look around with the mouse (or the look pad)
// and log when the cursor is locked or freed.
#include <string>

#include "platform/animation/animation_curve.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "scenes/stock/characters/stock_demo_kit.h"
#include "scenes/stock/characters/stock_demo_scenes.h"
#include "stock/first_person/camera_bobber.h"
#include "stock/first_person/footstep_walker_controller.h"
#include "stock/first_person/rigidbody_walker.h"

namespace scenes {
namespace {

using namespace stock_demo;

constexpr Vector3 kEyeHeight{0.0f, 0.8f, 0.0f};

engine::AudioSource& QuietSource(GameObject& object) {
  auto& source = object.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  return source;
}

void LookControls() {
  GameObject& look = GameObject::Create("Look");
  look.AddComponent<MouseLookFeed>();
  look.AddComponent<CursorReporter>();
  TouchControls({.lookPad = true, .strafeButtons = true});
}

}  // namespace

void BuildFootstepWalkerDemoScene() {
  Ground();
  Box("Ramp", {0.0f, 0.0f, 6.0f}, {6.0f, 1.0f, 12.0f}, {-30.0f, 0.0f, 0.0f});  // rises toward +z from z 5.3
  Box("Step", {0.0f, 0.125f, 2.0f}, {6.0f, 0.25f, 1.0f});                      // low enough to walk over

  GameObject& body = GameObject::Create("Walker");
  body.transform().set_position({0.0f, 1.05f, 0.0f});
  body.AddComponent<engine::CharacterController>();
  QuietSource(body);
  MainCamera(kEyeHeight, &body);
  auto& walker = body.AddComponent<stock::FootstepWalkerController>();
  walker.fovPulse.increaseCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  for (const char* clip : {"Footstep1", "Footstep2", "Footstep3"})
    walker.footstepSounds.push_back(engine::AudioClip::Create(clip, 0.3f));
  walker.jumpSound = engine::AudioClip::Create("Jump", 0.4f);
  walker.landSound = engine::AudioClip::Create("Land", 0.4f);
  ReportPosition(body);

  LookControls();
}

void BuildRigidbodyWalkerDemoScene() {
  Ground();
  Box("Slope", {0.0f, 0.0f, 10.5f}, {6.0f, 1.0f, 10.0f}, {-20.0f, 0.0f, 0.0f});  // rises toward +z from z 9

  GameObject& body = GameObject::Create("Walker");
  body.transform().set_position({0.0f, 1.0f, 0.0f});
  auto& rigidbody = body.AddComponent<engine::Rigidbody>();
  rigidbody.mass = 10.0f;
  rigidbody.set_freezeRotation(true);
  // Frictionless: the walker brakes by its drag on the ground, and slides along walls.
  auto& capsule = body.AddComponent<engine::CapsuleCollider>();
  capsule.staticFriction = capsule.dynamicFriction = 0.0f;
  engine::Camera& eye = MainCamera(kEyeHeight, &body);
  auto& walker = body.AddComponent<stock::RigidbodyWalker>();
  walker.viewCamera = engine::Ref<engine::Camera>(&eye);
  auto& bobber = body.AddComponent<stock::CameraBobber>();
  bobber.viewCamera = walker.viewCamera;
  bobber.walker = engine::Ref<stock::RigidbodyWalker>(&walker);
  ReportPosition(body);

  LookControls();
}

}  // namespace scenes
