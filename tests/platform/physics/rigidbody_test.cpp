// Rigidbody integration in the fixed step.
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/platform/physics/physics_fixture.h"

namespace engine {
namespace {

using testing::kFixedStep;
using testing::PhysicsScene;

Rigidbody& Body(PhysicsScene& scene, bool gravity = true) {
  auto& body = scene.world.Create("Body").AddComponent<Rigidbody>();
  body.useGravity = gravity;
  return body;
}

TEST(Rigidbody, FallsUnderGravityBySemiImplicitEuler) {
  PhysicsScene scene;
  Rigidbody& body = Body(scene);
  scene.FixedSteps(10);
  // v_n = g dt n, y_n = g dt^2 n (n + 1) / 2
  EXPECT_NEAR(body.velocity().y, -9.81f * kFixedStep * 10, 1e-5f);
  EXPECT_NEAR(body.position().y, -9.81f * kFixedStep * kFixedStep * 55, 1e-5f);
  Physics::gravity = {0, 0, 0};
  scene.FixedSteps();
  EXPECT_NEAR(body.velocity().y, -9.81f * kFixedStep * 10, 1e-5f) << "no force, no change";
}

TEST(Rigidbody, ForceModesScaleByMassAndTime) {
  struct Case {
    ForceMode mode;
    float velocity;  // after one step, from (0, 0, 4) on a 2 kg body
  };
  const Case cases[] = {{ForceMode::Force, 4.0f / 2 * kFixedStep},
                        {ForceMode::Acceleration, 4.0f * kFixedStep},
                        {ForceMode::Impulse, 2.0f},
                        {ForceMode::VelocityChange, 4.0f}};
  for (const Case& c : cases) {
    PhysicsScene scene;
    Rigidbody& body = Body(scene, false);
    body.mass = 2;
    body.AddForce({0, 0, 4}, c.mode);
    EXPECT_EQ(body.velocity(), Vector3::zero) << "applied by the next step";
    scene.FixedSteps();
    EXPECT_FLOAT_EQ(body.velocity().z, c.velocity) << static_cast<int>(c.mode);
    EXPECT_FLOAT_EQ(body.position().z, c.velocity * kFixedStep) << static_cast<int>(c.mode);
    scene.FixedSteps();
    EXPECT_FLOAT_EQ(body.velocity().z, c.velocity) << "forces last one step";
  }
}

TEST(Rigidbody, DragDampsTheVelocity) {
  PhysicsScene scene;
  Rigidbody& body = Body(scene, false);
  body.drag = 5;
  body.set_velocity({10, 0, 0});
  scene.FixedSteps();
  EXPECT_FLOAT_EQ(body.velocity().x, 10.0f / (1.0f + 5 * kFixedStep));
}

TEST(Rigidbody, ConstraintsFreezeWorldAxes) {
  struct Case {
    RigidbodyConstraints constraints;
    Vector3 moved;  // which axes may move under gravity and a velocity of (1, 0, 1)
  };
  const Case cases[] = {
      {RigidbodyConstraints::None, {1, 1, 1}},
      {static_cast<RigidbodyConstraints>(126), {0, 0, 0}},
      {RigidbodyConstraints::FreezePositionY, {1, 0, 1}},
      {RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    PhysicsScene scene;
    Rigidbody& body = Body(scene);
    body.constraints = c.constraints;
    body.set_velocity({1, 0, 1});
    body.AddTorque({0, 50, 0}, ForceMode::VelocityChange);
    scene.FixedSteps(5);
    const Vector3 p = body.position();
    EXPECT_EQ(p.x != 0, c.moved.x != 0) << static_cast<int>(c.constraints);
    EXPECT_EQ(p.y != 0, c.moved.y != 0) << static_cast<int>(c.constraints);
    EXPECT_EQ(p.z != 0, c.moved.z != 0) << static_cast<int>(c.constraints);
    EXPECT_EQ(body.rotation() == Quaternion::identity, c.constraints == RigidbodyConstraints::FreezeAll);
  }
}

TEST(Rigidbody, FreezeRotationSetsAndClearsTheThreeRotationFlags) {
  PhysicsScene scene;
  Rigidbody& body = Body(scene);
  body.constraints = RigidbodyConstraints::FreezePositionY;
  body.set_freezeRotation(true);
  EXPECT_EQ(static_cast<int>(body.constraints), 4 | 112);
  EXPECT_TRUE(body.freezeRotation());
  body.set_freezeRotation(false);
  EXPECT_EQ(body.constraints, RigidbodyConstraints::FreezePositionY);
}

TEST(Rigidbody, TorqueTurnsTheBodyWithinMaxAngularVelocity) {
  PhysicsScene scene;
  Rigidbody& body = Body(scene, false);
  body.angularDrag = 0;
  body.AddTorque({5, 0, 0});
  scene.FixedSteps();
  EXPECT_FLOAT_EQ(body.angularVelocity().x, 5 * kFixedStep);
  // Turned about x by w dt = 0.002 rad: up tips toward +z.
  EXPECT_NEAR((body.rotation() * Vector3::up).z, 5 * kFixedStep * kFixedStep, 1e-6f);

  body.maxAngularVelocity = 25;
  body.AddTorque({0, 0, 1000}, ForceMode::VelocityChange);
  scene.FixedSteps();
  EXPECT_FLOAT_EQ(body.angularVelocity().magnitude(), 25.0f);
}

TEST(Rigidbody, ForceAtAPositionAlsoTurns) {
  PhysicsScene scene;
  Rigidbody& body = Body(scene, false);
  body.angularDrag = 0;
  body.AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
  scene.FixedSteps();
  EXPECT_EQ(body.velocity(), Vector3(0, 0, 1));
  EXPECT_EQ(body.angularVelocity(), Vector3(0, -1, 0)) << "(1, 0, 0) x (0, 0, 1)";
}

TEST(Rigidbody, KinematicBodiesIgnoreForcesAndMoveByMovePosition) {
  PhysicsScene scene;
  Rigidbody& body = Body(scene);
  body.isKinematic = true;
  body.AddForce({0, 10, 0}, ForceMode::Impulse);
  body.MovePosition({1, 2, 3});
  EXPECT_EQ(body.position(), Vector3::zero);
  scene.FixedSteps();
  EXPECT_EQ(body.position(), Vector3(1, 2, 3));
  scene.FixedSteps(3);
  EXPECT_EQ(body.position(), Vector3(1, 2, 3)) << "no gravity either";
}

TEST(Rigidbody, ASleepingBodyKeepsStillUntilWoken) {
  PhysicsScene scene;
  Rigidbody& body = Body(scene);
  body.set_velocity({3, 0, 0});
  body.Sleep();
  EXPECT_TRUE(body.IsSleeping());
  EXPECT_EQ(body.velocity(), Vector3::zero);
  scene.FixedSteps(3);
  EXPECT_EQ(body.position(), Vector3::zero);
  body.AddForce({0, 0, 1}, ForceMode::VelocityChange);
  EXPECT_FALSE(body.IsSleeping());
  scene.FixedSteps();
  EXPECT_NE(body.position(), Vector3::zero);
}

// A kinematic or sleeping body with nothing to do is passed by in the step; each thing that stirs
// it is seen at the next step, which moves it just as it would have moved a body never passed by.
TEST(Rigidbody, ABodyAtRestIsPassedByUntilStirredAndThenMovesAsBefore) {
  const float fall = Physics::gravity.y * kFixedStep * kFixedStep;  // one step from rest
  const Quaternion turn = Quaternion::Euler(0, 90, 0);
  struct Case {
    const char* what;
    bool kinematic;  // else asleep
    std::function<void(Rigidbody&)> stir;
    Vector3 after;  // the position and rotation one step after the stir
    Quaternion turned = Quaternion::identity;
  };
  const std::vector<Case> cases = {
      {"a placed move",
       true,
       [](Rigidbody& b) {
         b.MovePosition({1, 2, 3});
       },
       {1, 2, 3}},
      {"a placed turn", true, [turn](Rigidbody& b) { b.MoveRotation(turn); }, {}, turn},
      {"the kinematic flag cleared", true, [](Rigidbody& b) { b.isKinematic = false; }, {0, fall, 0}},
      {"a velocity set",
       false,
       [](Rigidbody& b) {
         b.set_velocity({1, 0, 0});
       },
       {kFixedStep, fall, 0}},
      {"a force",
       false,
       [](Rigidbody& b) {
         b.AddForce({0, 0, 1}, ForceMode::VelocityChange);
       },
       {0, fall, kFixedStep}},
      {"a wake", false, [](Rigidbody& b) { b.WakeUp(); }, {0, fall, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsScene scene;
    Rigidbody& body = Body(scene);
    body.isKinematic = c.kinematic;
    if (!c.kinematic) body.Sleep();
    scene.FixedSteps(3);
    EXPECT_TRUE(body.Resting());
    EXPECT_EQ(body.position(), Vector3::zero);
    c.stir(body);
    EXPECT_FALSE(body.Resting());
    scene.FixedSteps();
    EXPECT_EQ(body.position(), c.after);
    EXPECT_EQ(body.rotation(), c.turned);
  }
  // A force added to a body then made kinematic is dropped by the step, which does nothing else
  // with it: the body is not passed by, so it does not carry the force into a later step.
  PhysicsScene scene;
  Rigidbody& body = Body(scene);
  body.AddForce({0, 50, 0}, ForceMode::Impulse);
  body.isKinematic = true;
  EXPECT_FALSE(body.Resting());
  scene.FixedSteps();
  EXPECT_TRUE(body.Resting());
  body.isKinematic = false;
  scene.FixedSteps();
  EXPECT_EQ(body.position(), Vector3(0, fall, 0));
}

// A crate dropped with a sideways speed lands and slides until friction stops it: sliding, the
// floor takes 0.6 x g of its speed a second (0.6 g dt a step); without friction it slides on.
TEST(Rigidbody, RestsOnAStaticFloorAndFrictionStopsItSliding) {
  for (const float friction : {0.6f, 0.0f}) {
    SCOPED_TRACE(::testing::Message() << "friction " << friction);
    PhysicsScene scene;
    BoxCollider& floor = scene.Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    BoxCollider& box = scene.Box("Crate", {0, 0.5f, 0});
    Rigidbody& crate = box.gameObject().AddComponent<Rigidbody>();
    crate.set_freezeRotation(true);
    for (Collider* c : {static_cast<Collider*>(&floor), static_cast<Collider*>(&box)})
      c->staticFriction = c->dynamicFriction = friction;
    scene.FixedSteps(2);
    crate.set_velocity({1, 0, 0});
    scene.FixedSteps();
    const float slowedBy = 1.0f - crate.velocity().x;
    scene.FixedSteps(100);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.01f);
    EXPECT_NEAR(crate.velocity().y, 0.0f, 0.2f);
    if (friction > 0.0f) {
      EXPECT_NEAR(slowedBy, 0.6f * 9.81f * kFixedStep, 1e-3f);
      EXPECT_EQ(crate.velocity().x, 0.0f) << "stopped, and held still";
      EXPECT_NEAR(crate.position().x, 1.0f / (2 * 0.6f * 9.81f), 0.03f);
    } else {
      EXPECT_FLOAT_EQ(slowedBy, 0.0f);
      EXPECT_NEAR(crate.position().x, 2.02f, 0.01f) << "no friction: it slides on";
    }
  }
}

// On a slope below the angle friction holds (tan 20 degrees = 0.36 < 0.6) a crate stays put;
// on a steeper one (tan 40 = 0.84) it slides down.
TEST(Rigidbody, StaticFrictionHoldsACrateOnAGentleSlopeOnly) {
  for (const float degrees : {20.0f, 40.0f}) {
    SCOPED_TRACE(::testing::Message() << degrees << " degrees");
    PhysicsScene scene;
    BoxCollider& slope = scene.Box("Slope", {0, 0, 0}, {20, 1, 20});
    slope.transform().set_eulerAngles({0, 0, degrees});
    Rigidbody& crate =
        scene.Sphere("Crate", slope.transform().TransformPoint({0, 0.5f, 0}) + slope.transform().up() * 0.5f)
            .gameObject()
            .AddComponent<Rigidbody>();
    crate.set_freezeRotation(true);
    const Vector3 start = crate.position();
    scene.FixedSteps(50);
    const float moved = Vector3::Distance(start, crate.position());
    if (degrees < 30.0f)
      EXPECT_LT(moved, 0.05f);
    else
      EXPECT_GT(moved, 0.5f);
  }
}

// A collider's rigidbody is its own object's or the nearest parent's, whatever was asked before:
// bodies added and destroyed, parents changed.
TEST(Rigidbody, AColliderAlwaysKnowsTheBodyItMovesWith) {
  PhysicsScene scene;
  GameObject& top = scene.world.Create("Top");
  GameObject& middle = scene.world.Create("Middle", &top);
  BoxCollider& box = scene.Box("Box", Vector3::zero);
  EXPECT_FALSE(box.attachedRigidbody());
  box.transform().SetParent(&middle.transform());
  Rigidbody& topBody = top.AddComponent<Rigidbody>();
  EXPECT_EQ(box.attachedRigidbody().Get(), &topBody) << "a body added to a grandparent";
  Rigidbody& middleBody = middle.AddComponent<Rigidbody>();
  EXPECT_EQ(box.attachedRigidbody().Get(), &middleBody) << "the nearest parent's";
  Object::DestroyImmediate(Ref<Object>(middleBody));
  EXPECT_EQ(box.attachedRigidbody().Get(), &topBody) << "the nearest one destroyed";
  box.transform().SetParent(nullptr);
  EXPECT_FALSE(box.attachedRigidbody()) << "moved to the root";
  box.transform().SetParent(&middle.transform());
  EXPECT_EQ(box.attachedRigidbody().Get(), &topBody) << "back under the body";
  Object::DestroyImmediate(Ref<Object>(topBody));
  EXPECT_FALSE(box.attachedRigidbody()) << "the last body destroyed";
}

}  // namespace
}  // namespace engine
