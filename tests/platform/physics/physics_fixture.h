/*
 * Gives physics tests a small world that they fill, step and then inspect. A scene resets the
 * physics and installs it into its own world, its builders place objects there and return
 * references to their components, and stepping the world by the fixed step drives the simulation.
 * A listener added to one of the objects turns the callbacks it receives into lines of text, so a
 * test can compare the kind and order of events with an expected list. The references stay tied to
 * the scene, which has to outlive their use.
 */
#pragma once
// A headless world with the physics installed, builders for collider objects, and a script that
// writes the physics messages it hears into a journal as "<object>.<Message> <other object>".

#include <string>

#include "platform/physics/character_controller.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/testing/headless_world.h"
#include "tests/support/recorder.h"

namespace engine::testing {

// FixedSteps uses this as the frame time, and tests compute expected speeds and distances from it:
// 50 steps are one second.
inline constexpr float kFixedStep = 0.02f;

class PhysicsListener : public Script {
 public:
  ENGINE_COMPONENT(PhysicsListener)

  explicit PhysicsListener(Journal* j) : journal(j) {}

  // Borrowed from the test and used without a null check, so it must be set and must outlive the
  // listener.
  Journal* journal;

  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other.name()); }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other.name()); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other.name()); }
  void OnCollisionEnter(Collision& c) override { Note("CollisionEnter", c.gameObject()->name); }
  void OnCollisionStay(Collision& c) override { Note("CollisionStay", c.gameObject()->name); }
  void OnCollisionExit(Collision& c) override { Note("CollisionExit", c.gameObject()->name); }
  void OnControllerColliderHit(ControllerColliderHit& hit) override {
    Note("ControllerHit", hit.gameObject()->name);
  }

  // The listener's own object comes first, so several listeners can share a journal: a controller
  // on Player that touches Floor gives "Player.ControllerHit Floor".
  void Note(const std::string& message, const std::string& other) {
    journal->push_back(name() + "." + message + " " + other);
  }
};

class PhysicsScene {
 public:
  // The reset takes no world, so it acts on state shared between scenes. It comes first so that
  // nothing from an earlier test remains when physics is installed, and it means that two scenes
  // should not be alive at once.
  PhysicsScene() {
    ResetPhysicsForTests();
    InstallPhysics(world.engine());
  }
  // Runs before the world member is destroyed, because a destructor's body comes before its
  // members.
  ~PhysicsScene() { ResetPhysicsForTests(); }
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  HeadlessWorld world;

  // The position is the centre of the box: height 1 at y = -0.5 puts its top at y = 0.
  BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size = Vector3::one,
                   bool trigger = false) {
    GameObject& o = world.Create(name);
    o.transform().set_position(position);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
  }

  SphereCollider& Sphere(const std::string& name, const Vector3& position, float radius = 0.5f,
                         bool trigger = false) {
    GameObject& o = world.Create(name);
    o.transform().set_position(position);
    auto& sphere = o.AddComponent<SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = trigger;
    return sphere;
  }

  CapsuleCollider& Capsule(const std::string& name, const Vector3& position, float radius = 0.5f,
                           float height = 2.0f) {
    GameObject& o = world.Create(name);
    o.transform().set_position(position);
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.radius = radius;
    capsule.height = height;
    return capsule;
  }

  // A rigidbody without gravity at `position`, moving at `velocity`.
  Rigidbody& Ball(const std::string& name, const Vector3& position, const Vector3& velocity = Vector3::zero) {
    // Builds on Sphere, so the body comes with a collider of the default radius 0.5.
    auto& body = Sphere(name, position).gameObject().AddComponent<Rigidbody>();
    body.useGravity = false;
    body.set_velocity(velocity);
    return body;
  }

  // Frames of exactly one fixed step each.
  void FixedSteps(int count = 1) {
    for (int i = 0; i < count; ++i) world.Step(kFixedStep);
  }
};

}  // namespace engine::testing
