// The rolling ball on the frame loop: the move the input driver makes of the hub's axes, the
// torque or force of one physics step, the hop near the ground, and the world axes without a
// camera. Gravity and drag are off, so one fixed step's velocity change is force (or torque) *
// step, or the impulse.
#include "stock/ball/rolling_ball.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/loop/time.h"
#include "platform/object/game_object.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/testing/headless_world.h"
#include "stock/ball/ball_names.h"
#include "stock/virtual_input/input_names.h"
#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = 0.02f;  // one frame, one fixed step

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

class BallTest : public ::testing::Test {
 protected:
  BallTest() {
    VirtualInputHub::ResetForTesting();
    engine::ResetRenderForTests();
  }
  ~BallTest() override {
    VirtualInputHub::ResetForTesting();
    engine::ResetRenderForTests();
  }

  // Ground with its top at y = 0, a camera (unless asked not to) and a ball of radius 0.5 whose
  // centre is at `height`.
  void Build(float height, bool camera = true, const Vector3& cameraEuler = Vector3::zero) {
    world.Build([&] {
      GameObject& ground = world.Create("Ground");
      ground.AddComponent<engine::BoxCollider>().size = Vector3(100, 1, 100);
      ground.transform().set_position(Vector3(0, -0.5f, 0));
      if (camera) {
        GameObject& eye = world.Create("Eye");
        eye.tag = std::string(engine::kMainCameraTag);
        eye.transform().set_position(Vector3(0, 3, -10));
        eye.transform().set_eulerAngles(cameraEuler);
        eye.AddComponent<engine::Camera>();
      }
      GameObject& o = world.Create("Ball");
      o.transform().set_position(Vector3(0, height, 0));
      o.AddComponent<engine::SphereCollider>();
      body = &o.AddComponent<engine::Rigidbody>();
      body->useGravity = false;
      body->drag = 0.0f;
      body->angularDrag = 0.0f;
      ball = &o.AddComponent<RollingBall>();
      input = &o.AddComponent<RollingBallInput>();
    });
  }
  // The frame that reads the axes, then the frame whose fixed step rolls with them.
  void Roll(float h, float v, bool jump = false) {
    VirtualInputHub::SetAxisValue(HorizontalAxisName, h);
    VirtualInputHub::SetAxisValue(VerticalAxisName, v);
    if (jump)
      VirtualInputHub::PressButton(JumpName);
    else
      VirtualInputHub::ReleaseButton(JumpName);
    world.Step(kStep);
    body->set_velocity(Vector3::zero);
    body->set_angularVelocity(Vector3::zero);
    world.Step(kStep);
  }

  engine::testing::HeadlessWorld world;
  engine::Rigidbody* body = nullptr;
  RollingBall* ball = nullptr;
  RollingBallInput* input = nullptr;
};

TEST_F(BallTest, InputBecomesAUnitMoveRelativeToTheCamera) {
  const struct {
    const char* what;
    Vector3 cameraEuler;
    float h, v;
    Vector3 move;
  } rows[] = {
      {"forward", {0, 0, 0}, 0, 1, {0, 0, 1}},
      {"diagonal is unit length", {0, 0, 0}, 1, 1, {0.7071f, 0, 0.7071f}},
      {"camera looking down still moves flat", {40, 0, 0}, 0, 1, {0, 0, 1}},
      {"camera turned to +x", {0, 90, 0}, 0, 1, {1, 0, 0}},
      {"no input", {0, 0, 0}, 0, 0, {0, 0, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    engine::testing::HeadlessWorld local;
    VirtualInputHub::ResetForTesting();
    RollingBallInput* driver = nullptr;
    local.Build([&] {
      GameObject& eye = local.Create("Eye");
      eye.tag = std::string(engine::kMainCameraTag);
      eye.transform().set_eulerAngles(row.cameraEuler);
      eye.AddComponent<engine::Camera>();
      GameObject& o = local.Create("Ball");
      o.AddComponent<engine::Rigidbody>();
      o.AddComponent<RollingBall>();
      driver = &o.AddComponent<RollingBallInput>();
    });
    VirtualInputHub::SetAxisValue(HorizontalAxisName, row.h);
    VirtualInputHub::SetAxisValue(VerticalAxisName, row.v);
    local.Step(kStep);
    ExpectNear(driver->move, row.move);
  }
}

TEST_F(BallTest, TorqueRollsTheBallAlongTheMoveAndForceIsTheOtherChoice) {
  Build(0.5f);
  world.Step(kStep);
  EXPECT_FLOAT_EQ(body->maxAngularVelocity, 25.0f);
  Roll(0, 1);
  ExpectNear(body->angularVelocity(), Vector3(5, 0, 0) * kStep);  // about +x: rolls toward +z
  Roll(1, 1);
  ExpectNear(body->angularVelocity(), Vector3(3.5355f, 0, -3.5355f) * kStep);
  EXPECT_EQ(body->velocity(), Vector3::zero) << "no weight on the floor, so no grip: a spin only";

  ball->useTorque = false;
  Roll(1, 0);
  ExpectNear(body->velocity(), Vector3(5, 0, 0) * kStep);
  EXPECT_EQ(body->angularVelocity(), Vector3::zero);
}

// With its weight on the floor the spin grips: the ball rolls along the move without slipping
// (its contact point keeps still), faster and faster, until maxAngularVelocity holds the spin and
// with it the speed at 25 rad/s x 0.5 m.
TEST_F(BallTest, UnderGravityTheTorqueRollsTheBallAcrossTheFloorUpToItsTopSpeed) {
  Build(0.5f);
  body->useGravity = true;
  VirtualInputHub::SetAxisValue(VerticalAxisName, 1.0f);
  world.StepFrames(100, kStep);  // 2 s
  const Vector3 at = body->position();
  EXPECT_GT(at.z, 2.0f) << "rolled forward";
  EXPECT_NEAR(at.x, 0.0f, 1e-3f);
  EXPECT_NEAR(at.y, 0.5f, 0.02f) << "on the floor";
  const Vector3 contact = body->GetPointVelocity(at + Vector3::down * 0.5f);
  EXPECT_NEAR(contact.magnitude(), 0.0f, 0.05f) << "rolls, does not slip";
  EXPECT_NEAR(body->velocity().z, body->angularVelocity().x * 0.5f, 0.05f);

  world.StepFrames(230, kStep);  // top speed comes at 6.25 s (2 m/s/s), 40 m on: the floor is 100 long
  EXPECT_NEAR(body->angularVelocity().magnitude(), 25.0f, 0.01f) << "held at maxAngularVelocity";
  EXPECT_NEAR(body->velocity().z, 12.5f, 0.1f);

  VirtualInputHub::SetAxisValue(VerticalAxisName, 0.0f);
  body->set_angularVelocity(Vector3::zero);  // a skid: no spin, still moving
  world.StepFrames(10, kStep);
  // Sliding, each step takes 0.6 x the weight x dt of impulse at the contact, 0.5 below the
  // centre; the first step still had the input's torque (5 x dt), read before the axis changed.
  EXPECT_NEAR(body->angularVelocity().x, 10 * 0.6f * 9.81f * kStep * 0.5f + 5 * kStep, 1e-3f)
      << "the floor sets it spinning";
  EXPECT_LT(body->velocity().z, 12.5f) << "and takes speed from it";
}

TEST_F(BallTest, AHeldJumpHopsOnlyWithinReachOfTheGround) {
  Build(2.0f);  // the ball's bottom 1.5 above the ground: its centre 2 up
  world.Step(kStep);
  Roll(0, 0, true);
  EXPECT_FLOAT_EQ(body->velocity().y, 0.0f) << "too high to push off";
  body->transform().set_position(Vector3(0, 0.9f, 0));
  Roll(0, 0, true);
  EXPECT_NEAR(body->velocity().y, 2.0f, 1e-4f) << "the impulse of one step, mass 1";
  body->transform().set_position(Vector3(0, 0.9f, 0));
  Roll(0, 0, true);
  EXPECT_NEAR(body->velocity().y, 2.0f, 1e-4f) << "held: hops again at the next step";
  body->transform().set_position(Vector3(0, 0.9f, 0));
  Roll(0, 0, false);
  EXPECT_FLOAT_EQ(body->velocity().y, 0.0f);
}

TEST_F(BallTest, WithoutAMainCameraItWarnsOnceAndMovesAlongTheWorldAxes) {
  Build(0.5f, false);
  world.Step(kStep);
  Roll(1, 0);
  Roll(0, -1);
  ExpectNear(input->move, Vector3(0, 0, -1));
  ExpectNear(body->angularVelocity(), Vector3(-5, 0, 0) * kStep);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, BallNoCameraWarning));
}

TEST_F(BallTest, ABallWithoutARigidbodyFailsAtStart) {
  world.Build([&] { world.Create("Ball").AddComponent<RollingBall>(); });
  world.Step(kStep);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "MissingReferenceError"));
}

}  // namespace
}  // namespace stock
