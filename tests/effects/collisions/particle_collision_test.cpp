// The collision pass: planes, colliders with the rigidbody push, the lifetime loss, the switches and
// the collision events' threshold.
#include "effects/collisions/particle_collision.h"

#include <gtest/gtest.h>

#include "effects/events/particle_event.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Vector3;

// Builds on the shared particle fixture. Each test gets a system with one live particle in a known
// state, calls CollisionPass directly, and reads the result back from the particle arrays.
class ParticleCollisionFixture : public testing::ParticleFixture {
 protected:
  ParticleCollisionFixture() {
    // Physics state outlives a single test, so it is reset before the floor is made; a collider
    // left by an earlier test could otherwise be hit here.
    engine::ResetPhysicsForTests();
    floor = &world.Create("Floor").transform();
  }
  // A system of 3 particles where only particle 0 is alive, at p with velocity v.
  ParticleEngineSystem& OneMoving(Vector3 p, Vector3 v) {
    ParticleEngineSystem& s = MakeSystem(3, 2.0f);
    // The arrays are written only once the system is idle, so that work still running on it cannot
    // overwrite these values.
    s.WaitIdle();
    ParticleArrays& a = s.particleArrays;
    for (std::size_t i = 0; i < 3; ++i) a.life[i] = 0;
    a.life[0] = 0.5f;
    a.birth[0] = 10;
    a.position[0] = p;
    // The step starts where the particle is, so a test that needs movement within the step must
    // change position afterwards.
    a.stepStartPosition[0] = p;
    a.velocity[0] = v;
    // -1 has every bit set, so no layer is masked out.
    s.collisionMask = -1;
    return s;
  }
  engine::Transform* floor = nullptr;
};

TEST_F(ParticleCollisionFixture, AFloorPlaneBouncesAndPutsTheParticleBack) {
  struct Case {
    Vector3 position, expectedPosition;
  } cases[] = {{{0, -0.1f, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}};  // through it; exactly on it
  for (const Case& c : cases) {
    ParticleEngineSystem& s = OneMoving(c.position, {0, -4, 0});
    AddCollisionPlane(s, floor);
    // Must not be zero, which switches the pass off. The expected positions lie on the plane
    // itself, not a radius above it.
    s.collisionRadius = 0.01f;
    CollisionPass(s);
    // The bounce reverses the velocity and halves it: -4 becomes 2.
    EXPECT_EQ(s.particleArrays.velocity[0], Vector3(0, 2, 0));
    EXPECT_EQ(s.particleArrays.position[0], c.expectedPosition);
  }
}

TEST_F(ParticleCollisionFixture, LifetimeLossAgesTheParticleAndEndsItAtOne) {
  ParticleEngineSystem& s = OneMoving({0, -0.1f, 0}, {0, -4, 0});
  AddCollisionPlane(s, floor);
  s.lifetimeLoss = 0.5f;
  CollisionPass(s);
  // The birth time moves back by 2 * 0.5 = 1, from 10 to 9, so the particle counts as older.
  EXPECT_FLOAT_EQ(s.particleArrays.birth[0], 10 - 2 * 0.5f);
  EXPECT_TRUE(s.particleArrays.marked[0]);
  for (float loss : {1.0f, 3.0f}) {  // would divide by zero, or make the particle younger
    ParticleEngineSystem& t = OneMoving({0, -0.1f, 0}, {0, -4, 0});
    AddCollisionPlane(t, floor);
    t.lifetimeLoss = loss;
    CollisionPass(t);
    // From a loss of 1 upwards the life is set to the full lifetime and the birth time stays as it
    // was.
    EXPECT_EQ(t.particleArrays.life[0], t.lifetime);
    EXPECT_EQ(t.particleArrays.birth[0], 10.0f);
  }
}

TEST_F(ParticleCollisionFixture, SwitchesAndSlowParticles) {
  ParticleEngineSystem& off = OneMoving({0, -0.1f, 0}, {0, -4, 0});
  AddCollisionPlane(off, floor);
  off.collisionRadius = 0;
  CollisionPass(off);
  EXPECT_EQ(off.particleArrays.velocity[0], Vector3(0, -4, 0));
  // No plane is added here, so the zero velocity comes from the low speed and not from a hit.
  ParticleEngineSystem& slow = OneMoving({0, 5, 0}, {0.005f, 0, 0});
  CollisionPass(slow);
  EXPECT_EQ(slow.particleArrays.velocity[0], Vector3::zero);
}

TEST_F(ParticleCollisionFixture, AColliderHitGoesBackToTheStepStartAndPushesTheRigidbody) {
  engine::GameObject& box = world.Create("Box");
  box.transform().set_position({0, -2, 0});
  box.AddComponent<engine::BoxCollider>();
  auto& body = box.AddComponent<engine::Rigidbody>();
  body.useGravity = false;
  ParticleEngineSystem& s = OneMoving({0, 0, 0}, {0, -4, 0});
  // Only the current position moves, leaving the step start at the origin, where the hit must
  // return the particle.
  s.particleArrays.position[0] = {0, -1.4f, 0};
  auto e = ParticleEngineApi::CreateEvent(s);
  e->condition = ParticleEventCondition::Collision;
  e->action = ParticleEventAction::CallHandlers;
  e->collisionThreshold = 1;
  engine::Ref<engine::Transform> hitTransform;
  e->add_Handler([&](const EventParticle& p) { hitTransform = p.transform; });
  CollisionPass(s);
  EXPECT_EQ(s.particleArrays.position[0], Vector3::zero);
  EXPECT_EQ(s.particleArrays.velocity[0], Vector3(0, 2, 0));
  EXPECT_EQ(hitTransform.Get(), &box.transform());
  // The push shows in the body's velocity only after a simulation step; with gravity off, nothing
  // else adds to it.
  engine::Physics::Simulate(1.0f);
  EXPECT_NEAR(body.velocity().y, 2 * 0.01f, 1e-5f);  // bounced velocity x rigidbodyForce
}

TEST_F(ParticleCollisionFixture, ACollisionBelowTheThresholdEndsTheWholeDelivery) {
  // The results fit a threshold compared with the squared incoming speed: 3 gives 9, below 10,
  // while 4 gives 16, above it.
  for (auto [speed, expected] : {std::pair{3.0f, 0}, std::pair{4.0f, 2}}) {
    ParticleEngineSystem& s = OneMoving({0, -0.1f, 0}, {0, -speed, 0});
    AddCollisionPlane(s, floor);
    int calls = 0;
    // The demanding event is made first: when it fails at speed 3, the second is not called
    // either, although its threshold is 0.
    for (float threshold : {10.0f, 0.0f}) {
      auto e = ParticleEngineApi::CreateEvent(s);
      e->condition = ParticleEventCondition::Collision;
      e->action = ParticleEventAction::CallHandlers;
      e->collisionThreshold = threshold;
      e->add_Handler([&](const EventParticle&) { ++calls; });
    }
    CollisionPass(s);
    EXPECT_EQ(calls, expected) << speed;
  }
}

}  // namespace
}  // namespace effects
