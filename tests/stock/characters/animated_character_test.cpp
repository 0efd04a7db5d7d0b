// The animated capsule character and its two drivers: the move cut, the turn rates, jump gating,
// crouching under a beam, the jump leg, root motion, the navigation driver's stop and the input
// driver's jump latch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/input/input_feed.h"
#include "platform/math/mathf.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/object/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"
#include "stock/characters/animated_capsule_character.h"
#include "stock/characters/character_input_driver.h"
#include "stock/characters/character_names.h"
#include "stock/characters/nav_agent_character_driver.h"
#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {
namespace {

using engine::GameObject;
using engine::Vector3;

// Puts a capsule character on flat ground, drives it directly or through one of its two drivers,
// and reads back its amounts, capsule, velocity and animator parameters. The animator has no
// clips: its grounded state is given a root velocity scaled by the Forward parameter. A move
// therefore travels through Drive to Forward, from there to root motion, and so to the body. Tests
// that call Drive themselves step the world first, so that the components have started and the
// character has settled.
constexpr float kFrame = 0.02f;     // one fixed step per frame
constexpr float kRootSpeed = 2.0f;  // units per second of root motion at Forward 1

class AnimatedCharacterTest : public ::testing::Test {
 protected:
  AnimatedCharacterTest() {
    VirtualInputHub::ResetForTesting();
    // Centred at -0.5 and 1 high, so the ground's top is at y = 0.
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
  }
  ~AnimatedCharacterTest() override { VirtualInputHub::ResetForTesting(); }

  GameObject& Box(std::string name, const Vector3& center, const Vector3& size) {
    GameObject& box = world.Create(std::move(name));
    box.transform().set_position(center);
    box.AddComponent<engine::BoxCollider>().size = size;
    return box;
  }
  // The character standing at `at`, its animator in the grounded state.
  AnimatedCapsuleCharacter& Character(const Vector3& at = {}) {
    GameObject& body = world.Create("Character");
    body.transform().set_position(at);
    body.AddComponent<engine::Rigidbody>();
    auto& capsule = body.AddComponent<engine::CapsuleCollider>();
    capsule.height = 1.8f;
    capsule.radius = 0.3f;
    // Half the height, which puts the capsule's bottom at the transform's origin: a character
    // placed at y = 0 stands on the ground.
    capsule.center = {0, 0.9f, 0};
    auto& animator = body.AddComponent<engine::Animator>();
    animator.AddState(std::string(GroundedStateName), 1.0f, true);
    // Exists so that the jump test can put the animator in a state other than the grounded one.
    animator.AddState("Airborne", 1.0f, true);
    // JumpName is a float parameter here; the input driver's test uses the same name for the hub's
    // button.
    for (std::string_view name : {ForwardParam, TurnParam, JumpName, JumpLegParam})
      animator.AddParameter(std::string(name), engine::AnimatorParameterType::Float);
    for (std::string_view name : {CrouchBool, OnGroundBool})
      animator.AddParameter(std::string(name), engine::AnimatorParameterType::Bool);
    animator.SetRootVelocity(GroundedStateName, {0, 0, kRootSpeed});
    // The root velocity is multiplied by Forward: 0.5 gives 1 unit per second, and 0 leaves the
    // character where it is.
    animator.SetRootVelocityScale(GroundedStateName, ForwardParam);
    auto& character = body.AddComponent<AnimatedCapsuleCharacter>();
    // The probe length that the jump test expects to see again once the character falls.
    character.groundCheckDistance = 0.2f;
    return character;
  }
  void Steps(int frames) { world.StepFrames(frames, kFrame); }
  [[nodiscard]] static float Yaw(const AnimatedCapsuleCharacter& c) {
    // Folds the 0 to 360 yaw into a signed angle, so a left turn of 5 degrees reads -5 and not
    // 355.
    return engine::Mathf::DeltaAngle(0.0f, c.transform().eulerAngles().y);
  }

  engine::testing::HeadlessWorld world;
};

TEST_F(AnimatedCharacterTest, ALongMoveIsCutToUnitLength) {
  AnimatedCapsuleCharacter& c = Character();
  Steps(2);
  // Length 5 is cut to (0.6, 0, 0.8): forward is the z part, 0.8, and turn is the angle from
  // straight ahead, about 0.64 radians.
  c.Drive({3, 0, 4}, false, false);
  EXPECT_TRUE(c.isGrounded);
  EXPECT_FLOAT_EQ(c.forwardAmount, 0.8f);
  EXPECT_FLOAT_EQ(c.turnAmount, std::atan2(0.6f, 0.8f));
}

TEST_F(AnimatedCharacterTest, TurnRateGoesFromStationaryToMovingWithTheForwardAmount) {
  AnimatedCapsuleCharacter& c = Character();
  Steps(2);
  struct Row {
    Vector3 move;
    float degreesPerSecondPerRadian;
  };
  // The rate runs from 180 at forward 0 to 360 at forward 1. For the middle row it is 180 + 180 x
  // 0.8 = 324, and a turn of 0.6435 radians gives 0.6435 x 324 x 0.02 = 4.17 degrees in one step.
  for (const Row& row : {Row{{1, 0, 0}, 180.0f}, Row{{0.6f, 0, 0.8f}, 324.0f}, Row{{-1, 0, 0}, 180.0f}}) {
    // The previous Drive left a yaw, which would be added to this row's result.
    c.transform().set_rotation(engine::Quaternion::identity);
    c.Drive(row.move, false, false);
    EXPECT_NEAR(Yaw(c), c.turnAmount * row.degreesPerSecondPerRadian * kFrame, 1e-3f) << row.move.ToString();
  }
  c.transform().set_rotation(engine::Quaternion::identity);
  c.Drive({0, 0, 1}, false, false);  // straight on: forward 1, no turn (360 per radian of nothing)
  EXPECT_FLOAT_EQ(c.forwardAmount, 1.0f);
  EXPECT_NEAR(Yaw(c), 0.0f, 1e-4f);
}

TEST_F(AnimatedCharacterTest, JumpOnlyFromTheGroundedStateWithoutCrouching) {
  AnimatedCapsuleCharacter& c = Character();
  Steps(2);
  c.Drive({}, true, true);  // with a crouch: nothing
  EXPECT_TRUE(c.isGrounded);
  EXPECT_LT(c.body->velocity().y, 1.0f);
  c.Drive({}, false, false);  // stands again
  // Only the animator's state changes; the body still stands on the ground, which is why the
  // character stays grounded and the refusal must come from the state.
  c.animator->Play("Airborne");
  c.Drive({}, false, true);  // another state: nothing
  EXPECT_TRUE(c.isGrounded);
  c.animator->Play(GroundedStateName);
  c.Drive({}, false, true);
  EXPECT_FALSE(c.isGrounded);
  EXPECT_FALSE(c.animator->applyRootMotion);
  EXPECT_EQ(c.body->velocity().y, 12.0f);
  // The probe is cut short at take-off, so the ground just left is not found again at once.
  EXPECT_EQ(c.groundCheckDistance, 0.1f);
  // A tenth of a second after leaving at 12 units per second the body is still rising.
  Steps(5);
  c.Drive({}, false, false);
  EXPECT_FALSE(c.isGrounded);
  EXPECT_EQ(c.groundCheckDistance, 0.01f);  // rising
  // 80 frames, 1.6 s, after take-off. Under gravity alone the top comes at 12 / 9.81 = 1.22 s and
  // the landing at twice that, so the body is falling but still in the air.
  Steps(75);
  ASSERT_LT(c.body->velocity().y, 0.0f);
  c.Drive({}, false, false);
  EXPECT_EQ(c.groundCheckDistance, 0.2f);  // falling: the configured probe
}

TEST_F(AnimatedCharacterTest, AirborneItAddsTheExtraGravityAsAForce) {
  AnimatedCapsuleCharacter& c = Character({0, 10, 0});
  Steps(1);
  // With the engine's gravity off and the speed at zero, only the force added by Drive shows:
  // -0.196 after the step. With gravity on it would be twice that.
  c.body->useGravity = false;
  c.body->set_velocity(Vector3::zero);
  c.Drive({}, false, false);
  EXPECT_FALSE(c.isGrounded);
  engine::Physics::Simulate(kFrame);  // (-9.81 x 2) - (-9.81) per unit of mass, over one step
  EXPECT_NEAR(c.body->velocity().y, -9.81f * kFrame, 1e-5f);
}

TEST_F(AnimatedCharacterTest, StaysCrouchedUnderABeamUntilThereIsRoom) {
  AnimatedCapsuleCharacter& c = Character();
  Steps(2);
  c.Drive({}, true, false);
  EXPECT_TRUE(c.crouching);
  // Height and centre are halved together, so the capsule's bottom stays on the ground.
  EXPECT_FLOAT_EQ(c.capsule->height, 0.9f);
  EXPECT_EQ(c.capsule->center, Vector3(0, 0.45f, 0));
  // The beam spans y 1.2 to 1.4: clear of the crouched capsule at 0.9, but in the way of the
  // standing one at 1.8. It is added after the crouch so that it never overlaps the character.
  GameObject& beam = Box("Beam", {0, 1.3f, 0}, {4, 0.2f, 4});
  c.Drive({}, false, false);  // crouch released under the beam
  EXPECT_TRUE(c.crouching);
  EXPECT_FLOAT_EQ(c.capsule->height, 0.9f);
  // Destroyed at once, because the next Drive follows without a frame in which a deferred
  // destruction could happen.
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&beam));
  c.Drive({}, false, false);
  EXPECT_FALSE(c.crouching);
  EXPECT_FLOAT_EQ(c.capsule->height, 1.8f);
  EXPECT_EQ(c.capsule->center, Vector3(0, 0.9f, 0));
}

TEST_F(AnimatedCharacterTest, TheJumpLegFollowsTheRunCycle) {
  AnimatedCapsuleCharacter& c = Character();
  Steps(2);
  c.animator->Play(GroundedStateName, 0, 0.35f);  // 0.35 + 0.2: the second half of the cycle
  c.Drive({0, 0, 0.8f}, false, false);
  // The leg value is the forward amount with its sign taken from the half of the cycle, and it is
  // written without damping.
  EXPECT_FLOAT_EQ(c.animator->GetFloat(JumpLegParam), -0.8f);
  // 0.1 + 0.2 = 0.3 is in the first half, so the sign turns positive.
  c.animator->Play(GroundedStateName, 0, 0.1f);
  c.Drive({0, 0, 0.8f}, false, false);
  EXPECT_FLOAT_EQ(c.animator->GetFloat(JumpLegParam), 0.8f);
  EXPECT_TRUE(c.animator->GetBool(OnGroundBool));
  EXPECT_GT(c.animator->GetFloat(ForwardParam), 0.0f);  // damped toward 0.8
  EXPECT_LT(c.animator->GetFloat(ForwardParam), 0.8f);
}

TEST_F(AnimatedCharacterTest, NavigationDriverFollowsItsTargetAndStopsWithinTheStoppingDistance) {
  AnimatedCapsuleCharacter& c = Character();
  auto& agent = c.gameObject().AddComponent<engine::NavMeshAgent>();
  agent.stoppingDistance = 1.0f;
  GameObject& target = world.Create("Target");
  target.transform().set_position({0, 0, 6});
  auto& driver = c.gameObject().AddComponent<NavAgentCharacterDriver>();
  driver.SetTarget(engine::Ref<engine::Transform>(&target.transform()));
  Steps(60);  // 1.2 s: the agent would go 3.5 units/s, root motion goes at most 2 units/s
  EXPECT_GT(c.transform().position().z, 1.0f) << "root motion carries it toward the target";
  EXPECT_LT(c.transform().position().z, kRootSpeed * 1.2f + 0.05f) << "and nothing else moves it";
  EXPECT_NEAR(c.transform().position().x, 0.0f, 0.05f);
  // The agent leaves turning to the character but goes on updating its position.
  EXPECT_FALSE(agent.updateRotation);
  EXPECT_TRUE(agent.updatePosition);
  EXPECT_EQ(agent.nextPosition(), c.transform().position()) << "the agent keeps to its body";
  Steps(300);
  // The target at 6 less the stopping distance of 1 gives 5. The margin allows for Forward being
  // damped: root motion fades out after the move drops to zero.
  EXPECT_NEAR(c.transform().position().z, 5.0f, 0.3f);
  EXPECT_EQ(c.forwardAmount, 0.0f);  // inside the stopping distance it drives a zero move
  EXPECT_LT(c.animator->GetFloat(ForwardParam), 0.05f);
}

// Without root motion the character does not move, however the agent wants to go; with it, the
// character goes round a wall between it and the target on the agent's path.
TEST_F(AnimatedCharacterTest, NavigationDriverMovesOnlyByRootMotionAndGoesRoundAWall) {
  AnimatedCapsuleCharacter& c = Character();
  auto& agent = c.gameObject().AddComponent<engine::NavMeshAgent>();
  agent.stoppingDistance = 0.5f;
  agent.radius = 0.4f;
  GameObject& target = world.Create("Target");
  target.transform().set_position({0, 0, 10});
  // The wall covers x -1.5 to 2.5 and z 4.8 to 5.2, across the straight line to the target; the
  // shorter way round is on the -x side.
  Box("Wall", {0.5f, 1, 5}, {4, 2, 0.4f});
  c.gameObject().AddComponent<NavAgentCharacterDriver>().SetTarget(
      engine::Ref<engine::Transform>(&target.transform()));
  auto& animator = *c.gameObject().GetComponent<engine::Animator>();
  // Replaces the velocity set by the fixture, so Forward may rise but has nothing to scale.
  animator.SetRootVelocity(GroundedStateName, Vector3::zero);
  Steps(50);
  EXPECT_LT(c.transform().position().magnitude(), 0.01f) << "no root motion: it stays";
  EXPECT_GT(agent.desiredVelocity().magnitude(), 3.0f) << "though the agent would go";
  EXPECT_GT(agent.corners().size(), 1u) << "round the wall";

  animator.SetRootVelocity(GroundedStateName, {0, 0, kRootSpeed});
  Steps(600);  // straight on, the wall would hold it at z 4.5
  EXPECT_LT(Vector3::Distance(c.transform().position(), {0, 0, 10}), 1.0f) << c.transform().position();
}

TEST_F(AnimatedCharacterTest, InputDriverLatchesAJumpUntilTheNextFixedStep) {
  GameObject& eye = world.Create("Eye");
  eye.tag = std::string(engine::kMainCameraTag);
  eye.AddComponent<engine::Camera>();
  AnimatedCapsuleCharacter& c = Character();
  auto& driver = c.gameObject().AddComponent<CharacterInputDriver>();
  // Whole fixed steps have passed by now, so the first frame of 0.01 s leaves half a step waiting
  // and the second completes it.
  Steps(3);
  VirtualInputHub::PressButton(JumpName);  // frame N
  world.Step(0.01f);                       // frame N + 1: no fixed step in it
  EXPECT_TRUE(driver.jump);
  EXPECT_TRUE(c.isGrounded);
  world.Step(0.01f);  // the fixed step uses the latch and clears it
  EXPECT_FALSE(driver.jump);
  EXPECT_FALSE(c.isGrounded);
  EXPECT_GT(c.body->velocity().y, 10.0f);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Warning), 0u);
}

TEST_F(AnimatedCharacterTest, InputDriverWithoutACameraWarnsOnceAndMovesRelativeToTheWorld) {
  AnimatedCapsuleCharacter& c = Character();
  auto& driver = c.gameObject().AddComponent<CharacterInputDriver>();
  VirtualInputHub::SetAxisValue(HorizontalAxisName, 1.0f);
  // Five frames without a camera, yet the warning may appear only once.
  Steps(5);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Warning, NoMainCameraWarning), 1u);
  EXPECT_EQ(driver.move, Vector3(1, 0, 0));
}

}  // namespace
}  // namespace stock
