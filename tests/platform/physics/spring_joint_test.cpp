// Spring joints: the pull beyond the slack range, the grabbed anchor and breaking.
#include "platform/physics/spring_joint.h"

#include <gtest/gtest.h>

#include "tests/platform/physics/physics_fixture.h"

namespace engine {
namespace {

using testing::kFixedStep;
using testing::PhysicsScene;

// A kinematic handle with a joint (spring 50, damper 5, slack 0.2, as a pointer dragger sets it
// up) at the origin, and a free body at `at`.
struct Rig {
  PhysicsScene scene;
  SpringJoint* joint = nullptr;
  Rigidbody* body = nullptr;

  explicit Rig(const Vector3& at) {
    GameObject& handle = scene.world.Create("Handle");
    handle.AddComponent<Rigidbody>().isKinematic = true;
    joint = &handle.AddComponent<SpringJoint>();
    joint->spring = 50;
    joint->damper = 5;
    joint->maxDistance = 0.2f;
    GameObject& ball = scene.world.Create("Ball");
    ball.transform().set_position(at);
    body = &ball.AddComponent<Rigidbody>();
    body->useGravity = false;
    body->angularDrag = 0;
  }
};

TEST(SpringJoint, PullsTheConnectedBodyOnlyBeyondTheSlack) {
  struct Case {
    float distance;
    float force;  // on the body, toward the handle
  };
  for (const Case c : {Case{2.0f, 50 * 1.8f}, Case{0.1f, 0.0f}}) {
    Rig rig({c.distance, 0, 0});
    rig.joint->autoConfigureConnectedAnchor = false;
    rig.joint->set_connectedBody(*rig.body);  // connected anchor: the body's origin
    rig.scene.FixedSteps();
    EXPECT_NEAR(rig.joint->currentForce().x, -c.force, 1e-3f) << c.distance;
    EXPECT_NEAR(rig.body->velocity().x, -c.force * kFixedStep, 1e-4f) << c.distance;
    EXPECT_EQ(rig.joint->transform().position(), Vector3::zero) << "the kinematic handle stays";
  }
}

TEST(SpringJoint, HoldsTheBodyAtThePointItWasGrabbed) {
  Rig rig({0, 0, 0});
  rig.body->transform().set_position({1, 0, 0});
  rig.joint->set_connectedBody(*rig.body);
  EXPECT_EQ(rig.joint->connectedAnchor, Vector3(-1, 0, 0));
  rig.scene.FixedSteps();
  EXPECT_EQ(rig.body->velocity(), Vector3::zero) << "grabbed where it is: no pull";

  rig.joint->transform().set_position({0, 1, 0});
  rig.scene.FixedSteps();
  EXPECT_GT(rig.body->velocity().y, 0.0f) << "follows the handle";

  rig.joint->set_connectedBody(nullptr);
  EXPECT_FALSE(rig.joint->connectedBody());
}

TEST(SpringJoint, BreaksAboveItsBreakForce) {
  Rig rig({5, 0, 0});
  rig.joint->autoConfigureConnectedAnchor = false;
  rig.joint->breakForce = 10;
  rig.joint->set_connectedBody(*rig.body);
  Ref<SpringJoint> joint(*rig.joint);
  rig.scene.FixedSteps();
  EXPECT_FALSE(joint);
  EXPECT_EQ(rig.body->velocity(), Vector3::zero);
}

}  // namespace
}  // namespace engine
