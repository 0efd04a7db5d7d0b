// The rigidbody walker: its speed targets, sleep, the slope factor, jumps, the stick-to-ground
// step and a paused view; the camera bobber's dip on landing.
#include "stock/first_person/rigidbody_walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/loop/time.h"
#include "stock/first_person/camera_bobber.h"
#include "stock/virtual_input/input_names.h"
#include "tests/stock/first_person/walker_rig.h"

namespace stock {
namespace {

using engine::Vector3;

class RigidbodyWalkerTest : public testing::WalkerRig {
 protected:
  RigidbodyWalker& Walker(const Vector3& at) {
    engine::GameObject& body = world.Create("Walker");
    body.transform().set_position(at);
    auto& rigidbody = body.AddComponent<engine::Rigidbody>();
    rigidbody.mass = 10.0f;
    rigidbody.set_freezeRotation(true);
    // Frictionless, as the scenes make it: the walker brakes by its drag alone.
    auto& capsule = body.AddComponent<engine::CapsuleCollider>();
    capsule.staticFriction = capsule.dynamicFriction = 0.0f;
    camera = &EyeCamera(body);
    auto& walker = body.AddComponent<RigidbodyWalker>();
    walker.viewCamera = engine::Ref<engine::Camera>(camera);
    return walker;
  }
  [[nodiscard]] static float Speed(const RigidbodyWalker& walker) { return walker.GetVelocity().magnitude(); }

  engine::Camera* camera = nullptr;
};

TEST_F(RigidbodyWalkerTest, SpeedsUpToItsTargetAndNeverPast) {
  Ground();
  RigidbodyWalker& walker = Walker({0, 1.0f, 0});
  Seconds(0.1f);
  ASSERT_TRUE(walker.IsGrounded());
  VirtualInputHub::SetAxisValue(VerticalAxisName, 1.0f);
  float fastest = 0.0f;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    fastest = std::max(fastest, Speed(walker));
  }
  EXPECT_NEAR(Speed(walker), 8.0f, 0.02f);
  EXPECT_LE(fastest, 8.0f + 1e-4f);
  VirtualInputHub::SetAxisValue(VerticalAxisName, -1.0f);
  Seconds(3.0f);
  EXPECT_NEAR(Speed(walker), 4.0f, 0.02f);
  EXPECT_LT(walker.GetVelocity().z, 0.0f);
}

TEST_F(RigidbodyWalkerTest, SleepsOnReleaseOnceSlowerThanOne) {
  Ground();
  RigidbodyWalker& walker = Walker({0, 1.0f, 0});
  VirtualInputHub::SetAxisValue(VerticalAxisName, 1.0f);
  Seconds(2.0f);
  VirtualInputHub::SetAxisValue(VerticalAxisName, 0.0f);
  Steps(2);
  EXPECT_FALSE(walker.body->IsSleeping());  // still at 1 or more: it slides under drag 5
  EXPECT_EQ(walker.body->drag, RigidbodyWalker::kGroundedDrag);
  Seconds(1.0f);
  EXPECT_TRUE(walker.body->IsSleeping());
  EXPECT_EQ(Speed(walker), 0.0f);
}

// Each walker has a twin beside it that gets no push (a target speed of 0): the difference of
// their velocities after the first pushing step is the push.
TEST_F(RigidbodyWalkerTest, FortyFiveDegreeGroundHalvesThePush) {
  Ground();
  Box("Slope", {50, 0, 0}, {20, 1, 20}, {-45, 0, 0});
  const auto push = [&](float x, float y) {
    RigidbodyWalker& walker = Walker({x, y, 0});
    RigidbodyWalker& twin = Walker({x + 3, y, 0});
    twin.movement.forwardSpeed = 0.0f;
    return std::pair{&walker, &twin};
  };
  const auto [flat, flatTwin] = push(0, 1.0f);
  // On the slope at z 0 the surface is 1 / sqrt 2 high and the lower sphere rests as far above it.
  const auto [slope, slopeTwin] = push(47, 0.5f + std::sqrt(2.0f) + 0.01f);
  Steps(1);  // settle on the ground
  slopeTwin->transform().set_position(slope->transform().position() + Vector3(3, 0, 0));
  slopeTwin->body->set_velocity(slope->body->velocity());
  flatTwin->body->set_velocity(flat->body->velocity());
  ASSERT_TRUE(slope->IsGrounded());
  EXPECT_NEAR(engine::Vector3::Angle(slope->groundContactNormal, Vector3::up), 45.0f, 0.01f);
  EXPECT_FLOAT_EQ(slope->SlopeMultiplier(), 0.5f);
  EXPECT_EQ(flat->SlopeMultiplier(), 1.0f);
  VirtualInputHub::SetAxisValue(VerticalAxisName, 1.0f);
  Steps(1);
  const float flatPush = (flat->GetVelocity() - flatTwin->GetVelocity()).magnitude();
  const float slopePush = (slope->GetVelocity() - slopeTwin->GetVelocity()).magnitude();
  EXPECT_GT(flatPush, 0.5f);
  EXPECT_NEAR(slopePush / flatPush, 0.5f, 1e-3f);
}

TEST_F(RigidbodyWalkerTest, JumpsFromTheGroundAndDropsAJumpPressedInTheAir) {
  Ground();
  RigidbodyWalker& walker = Walker({0, 1.0f, 0});
  Seconds(0.1f);
  VirtualInputHub::PressButton(JumpName);
  Steps(2);  // latched in the next frame's Update, used in the fixed step after
  Steps(1);
  EXPECT_TRUE(walker.IsJumping());
  EXPECT_GT(walker.GetVelocity().y, 2.0f);
  VirtualInputHub::ReleaseButton(JumpName);
  Seconds(0.1f);
  VirtualInputHub::PressButton(JumpName);  // in the air: dropped
  VirtualInputHub::ReleaseButton(JumpName);
  Seconds(1.0f);
  EXPECT_TRUE(walker.IsGrounded());
  EXPECT_FALSE(walker.IsJumping());
  EXPECT_NEAR(walker.transform().position().y, 1.0f, 0.02f);
  EXPECT_LT(std::abs(walker.GetVelocity().y), 0.3f);
}

TEST_F(RigidbodyWalkerTest, RunningOffAnEdgeSticksToGroundJustBelow) {
  for (const auto& [drop, sticks] : {std::pair{0.3f, true}, {0.8f, false}}) {
    SCOPED_TRACE(drop);
    Box("Upper", {0, -0.5f, 0}, {4, 1, 4});
    Box("Lower", {0, -0.5f - drop, 6}, {4, 1, 8});
    RigidbodyWalker& walker = Walker({0, 1.0f, 1.0f});
    Seconds(0.1f);
    walker.body->set_velocity({0, -1.0f, 6.0f});
    walker.transform().set_position({0, 1.0f, 2.6f});  // just past the edge
    walker.grounded = true;                            // as it was a step before
    Steps(1);                                          // the stick step runs in this fixed update
    EXPECT_FALSE(walker.IsGrounded());
    EXPECT_EQ(walker.GetVelocity().y > -0.5f, sticks);  // the part along the lower ground's normal is gone
    engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&walker.gameObject()));
    for (const char* name : {"Upper", "Lower"})
      engine::Object::DestroyImmediate(engine::Ref<engine::Object>(engine::GameObject::Find(name).Get()));
  }
}

TEST_F(RigidbodyWalkerTest, PausedGameDoesNotTurnTheView) {
  Ground();
  RigidbodyWalker& walker = Walker({0, 1.0f, 0});
  Steps(1);
  VirtualInputHub::SetAxisValue(MouseXAxisName, 10.0f);
  engine::Time::set_timeScale(0.0f);
  Steps(3);
  EXPECT_EQ(walker.transform().eulerAngles().y, 0.0f);
  engine::Time::set_timeScale(1.0f);
  Steps(1);
  EXPECT_NEAR(walker.transform().eulerAngles().y, 20.0f, 1e-3f);
}

TEST_F(RigidbodyWalkerTest, BobberDipsTheCameraAfterALandingAndReturnsItExactly) {
  Ground();
  RigidbodyWalker& walker = Walker({0, 3.0f, 0});
  auto& bobber = walker.gameObject().AddComponent<CameraBobber>();
  bobber.viewCamera = walker.viewCamera;
  bobber.walker = engine::Ref<RigidbodyWalker>(&walker);
  const float eye = camera->transform().localPosition().y;
  float lowest = eye;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    lowest = std::min(lowest, camera->transform().localPosition().y);
  }
  EXPECT_EQ(lowest, eye - bobber.landingDip.amount);
  EXPECT_EQ(camera->transform().localPosition().y, eye);
}

}  // namespace
}  // namespace stock
