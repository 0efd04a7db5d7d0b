// CharacterController moves: walls, ground, ceilings, steps, slopes and collider hits.
#include "platform/physics/character_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/mathf.h"
#include "tests/platform/physics/physics_fixture.h"

namespace engine {
namespace {

using testing::Journal;
using testing::PhysicsListener;
using testing::PhysicsScene;

// A floor with its top at y = 0 and a controller standing on it at the origin: radius 0.5,
// height 2, so its transform is at y = 1 and its bottom touches the floor.
struct Stage {
  // Owns the world in which the player lives. The pointer below borrows from it, so it must not be
  // used once the Stage is gone.
  PhysicsScene scene;
  CharacterController* controller = nullptr;

  // The controller keeps its default size here, and the expected positions rest on radius 0.5 and
  // height 2: a test that changes either must work out its own numbers.
  Stage() {
    scene.Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& player = scene.world.Create("Player");
    player.transform().set_position({0, 1, 0});
    controller = &player.AddComponent<CharacterController>();
  }
  [[nodiscard]] Vector3 position() const { return controller->transform().position(); }
};

// The one move of 10 is far longer than either wall is thick, so a controller that tested its end
// position alone would land beyond the wall. It must stop where its side touches: 3 - 0.5 = 2.5.
TEST(CharacterControllerMove, StopsAtWallsThickOrThinAndSlidesAlongThem) {
  for (const float thickness : {1.0f, 0.05f}) {
    Stage stage;
    // Half the thickness is added to the centre so that the near face stays put: 3.5 - 0.5 and
    // 3.025 - 0.025 both give 3.
    stage.scene.Box("Wall", {3 + thickness / 2, 1, 0}, {thickness, 4, 20});  // near face at x = 3
    EXPECT_EQ(stage.controller->Move({10, 0, 0}), CollisionFlags::Sides) << thickness;
    EXPECT_NEAR(stage.position().x, 2.5f, 1e-3f) << thickness;
    // Tighter than the check above and on one side: a gap of up to 1e-3 before the wall is
    // accepted, but an overlap of no more than 1e-4.
    EXPECT_LE(stage.position().x, 2.5f + 1e-4f) << thickness << ": never inside the wall";
    // Ten more units of pushing, begun in contact every time. A small overlap left by each call
    // would add up here until the limit is broken.
    for (int i = 0; i < 50; ++i) stage.controller->Move({0.2f, 0, 0});
    EXPECT_LE(stage.position().x, 2.5f + 1e-4f) << thickness;

    EXPECT_EQ(stage.controller->Move({1, 0, 2}), CollisionFlags::Sides) << thickness;
    EXPECT_NEAR(stage.position().x, 2.5f, 1e-3f) << thickness;
    EXPECT_NEAR(stage.position().z, 2.0f, 1e-3f) << thickness << ": the part along the wall is kept";
  }
}

// Every case starts from a new Stage, because both the flags and the end positions depend on the
// controller standing at y = 1 first. In the ceiling case its top starts at y = 2 and meets the
// underside at y = 3, so a move of 5 rises by 1 and ends at y = 2.
TEST(CharacterControllerMove, GroundedAndFlagsFollowWhatTheMoveTouched) {
  struct Case {
    Vector3 motion;
    CollisionFlags flags;
    Vector3 end;
  };
  const Case cases[] = {
      {{0, -0.1f, 0}, CollisionFlags::Below, {0, 1, 0}},  {{1, -0.05f, 0}, CollisionFlags::Below, {1, 1, 0}},
      {{1, 0, 0}, CollisionFlags::None, {1, 1, 0}},   // resting on the ground without pressing is no contact
      {{0, 5, 0}, CollisionFlags::Above, {0, 2, 0}},  // the ceiling's underside is at y = 3
      {{0, 0.5f, 0}, CollisionFlags::None, {0, 1.5f, 0}},
  };
  for (const Case& c : cases) {
    Stage stage;
    stage.scene.Box("Ceiling", {0, 3.5f, 0}, {10, 1, 10});
    const CollisionFlags flags = stage.controller->Move(c.motion);
    EXPECT_EQ(flags, c.flags) << c.motion;
    EXPECT_EQ(stage.controller->collisionFlags(), c.flags) << c.motion;
    // Comparing with Below alone is enough because no case expects Below together with another
    // flag.
    EXPECT_EQ(stage.controller->isGrounded(), c.flags == CollisionFlags::Below) << c.motion;
    EXPECT_NEAR(stage.position().x, c.end.x, 1e-3f) << c.motion;
    EXPECT_NEAR(stage.position().y, c.end.y, 1e-3f) << c.motion;
  }
}

// Thirty moves of 0.1 carry a climbing controller to x = 3, the middle of the step, where it
// stands at 1 + height. Heights lie on both sides of the limit, and the last two cases raise the
// limit to 0.75 to show that the field decides, not a fixed height.
TEST(CharacterControllerMove, ClimbsStepsUpToStepOffset) {
  struct Case {
    float height;
    bool climbs;
    float stepOffset = 0.3f;
  };
  // Entries with two values take the 0.3 default of stepOffset from the struct.
  const Case cases[] = {{0.1f, true},  {0.2f, true},        {0.29f, true},       {0.35f, false},
                        {0.5f, false}, {0.7f, true, 0.75f}, {0.8f, false, 0.75f}};
  for (const Case& c : cases) {
    Stage stage;
    stage.controller->stepOffset = c.stepOffset;
    stage.scene.Box("Step", {3, c.height / 2, 0}, {4, c.height, 4});  // from x = 1 to 5
    // The small downward part presses the controller onto whatever is under it; without it,
    // resting on the step would not count as a contact and isGrounded would be false at the end.
    for (int i = 0; i < 30; ++i) stage.controller->Move({0.1f, -0.05f, 0});
    if (c.climbs) {
      EXPECT_NEAR(stage.position().x, 3.0f, 1e-2f) << c.height;
      EXPECT_NEAR(stage.position().y, 1.0f + c.height, 1e-3f) << c.height;
      EXPECT_TRUE(stage.controller->isGrounded()) << c.height;
    } else {
      // Stopped where its round bottom meets the step's edge.
      const float reach = c.height < 0.5f ? std::sqrt(0.25f - (0.5f - c.height) * (0.5f - c.height)) : 0.5f;
      // The lower sphere's centre is at y = 0.5, so an edge at height 0.35 lies 0.15 below it and
      // is met at a horizontal distance of sqrt(0.25 - 0.0225) = 0.477, which stops the controller
      // at x = 0.523. From 0.5 upwards the straight side touches first and the distance is the
      // full radius, giving x = 0.5.
      EXPECT_NEAR(stage.position().x, 1.0f - reach, 1e-3f) << c.height;
      EXPECT_NEAR(stage.position().y, 1.0f, 1e-3f) << c.height;
    }
  }
}

// A ramp rising along +x from x = 2 at `degrees`.
void AddRamp(PhysicsScene& scene, float degrees) {
  // The direction up the slope and the normal of its surface are worked out first, so that the box
  // can be placed by its top face and not by its centre.
  const float a = degrees * Mathf::Deg2Rad;
  const Vector3 along(std::cos(a), std::sin(a), 0), normal(-std::sin(a), std::cos(a), 0);
  // Half the length (10) along the slope and half the thickness (0.5) below the surface put the
  // lower edge of the top face exactly at (2, 0, 0), whatever the angle.
  BoxCollider& ramp = scene.Box("Ramp", Vector3(2, 0, 0) + along * 10.0f - normal * 0.5f, {20, 1, 6});
  // The rotation turns the box about its own centre, so the place computed above still holds.
  ramp.transform().set_rotation(Quaternion::Euler(0, 0, degrees));
}

// Sixty moves of 0.1 would reach x = 6 if nothing took away from them. Arriving there on the 30
// degree ramp shows that climbing costs no horizontal distance.
TEST(CharacterControllerMove, WalksUpWalkableSlopesAtFullSpeedAndIsStoppedBySteepOnes) {
  {
    Stage stage;
    AddRamp(stage.scene, 30);
    for (int i = 0; i < 60; ++i) stage.controller->Move({0.1f, -0.05f, 0});
    // With t = 0.577 the expected height is 4 * 0.577 + 0.577 + 0.5 = 3.387; the last 0.5 goes
    // from the lower sphere's centre up to the transform.
    const float t = std::tan(30 * Mathf::Deg2Rad);
    EXPECT_NEAR(stage.position().x, 6.0f, 0.02f);
    // The lower sphere's centre rests radius / cos(30) above the ramp's surface.
    EXPECT_NEAR(stage.position().y, (6.0f - 2.0f) * t + 0.5f / std::cos(30 * Mathf::Deg2Rad) + 0.5f, 0.02f);
    EXPECT_TRUE(stage.controller->isGrounded());
  }
  {
    Stage stage;
    AddRamp(stage.scene, 60);
    for (int i = 0; i < 60; ++i) stage.controller->Move({0.1f, -0.05f, 0});
    // The round bottom touches a 60 degree slope before the centre gets to the ramp's foot: on the
    // floor that is at 2 - 0.25 / sin(60), about x = 1.71. The height check then shows that it did
    // not creep up.
    EXPECT_LT(stage.position().x, 2.0f);
    EXPECT_NEAR(stage.position().y, 1.0f, 0.01f);
  }
}

// Reads the controller's state from inside the hit message.
class HitProbe : public Script {
 public:
  ENGINE_COMPONENT(HitProbe)
  int hits = 0;
  // A copy, so that the test can look at the hit after Move has returned.
  ControllerColliderHit crate;
  CollisionFlags flagsDuringHit = CollisionFlags::None;
  Vector3 velocityDuringHit;
  // Runs during Move, so the flags and velocity must be stored here: reading them after the call
  // would show the finished state instead.
  void OnControllerColliderHit(ControllerColliderHit& hit) override {
    ++hits;
    // The floor is reported too, and without this return its hit could overwrite the one from the
    // crate.
    if (hit.gameObject()->name != "Crate") return;
    crate = hit, flagsDuringHit = hit.controller->collisionFlags(),
    velocityDuringHit = hit.controller->velocity();
  }
};

// The crate is one unit wide, so its near face is at x = 1.5 and the controller stops at x = 1,
// halfway through the requested move. The slight downward part adds the floor as a second contact,
// and the journal must hold one line for each of the two.
TEST(CharacterControllerMove, ReportsEachColliderTouchedOnceWithThePoint) {
  Stage stage;
  Journal j;
  Rigidbody& crateBody = stage.scene.Box("Crate", {2, 0.5f, 0}).gameObject().AddComponent<Rigidbody>();
  crateBody.useGravity = false;
  stage.controller->gameObject().AddComponent<PhysicsListener>(&j);
  HitProbe& probe = stage.controller->gameObject().AddComponent<HitProbe>();

  EXPECT_EQ(stage.controller->Move({2, -0.01f, 0}), CollisionFlags::Sides | CollisionFlags::Below);
  EXPECT_EQ(j, (Journal{"Player.ControllerHit Floor", "Player.ControllerHit Crate"}));
  EXPECT_EQ(probe.flagsDuringHit, CollisionFlags::Sides | CollisionFlags::Below) << "the state of this move";
  EXPECT_TRUE(probe.crate.rigidbody());
  EXPECT_FALSE(probe.crate.rigidbody()->isKinematic);
  EXPECT_NEAR(probe.crate.point.x, 1.5f, 1e-4f);
  EXPECT_EQ(probe.crate.normal, Vector3::left);
  EXPECT_EQ(probe.crate.moveDirection, Vector3(2, -0.01f, 0).normalized());
  // The distance covered up to the stop, about 1, not the length of 2 that was asked for.
  EXPECT_NEAR(probe.crate.moveLength, 1.0f, 0.01f);
  EXPECT_NEAR(stage.position().x, 1.0f, 1e-3f) << "blocked by the body, not pushing it";
  EXPECT_EQ(crateBody.position(), Vector3(2, 0.5f, 0));
}

// A script pushing what it walks into reads the velocity the controller came with: the move that
// the crate stops has none of its own.
TEST(CharacterControllerMove, HitMessagesSeeThePreviousMovesVelocity) {
  Stage stage;
  stage.scene.Box("Crate", {2, 0.5f, 0}).gameObject().AddComponent<Rigidbody>().useGravity = false;
  HitProbe& probe = stage.controller->gameObject().AddComponent<HitProbe>();
  // Velocity is the distance moved divided by this frame time, so 0.9 in 0.5 seconds reads as 1.8.
  stage.scene.world.Step(0.5f);  // a frame time for the velocity
  static_cast<void>(stage.controller->Move({0.9f, -0.01f, 0}));
  EXPECT_NEAR(stage.controller->velocity().x, 1.8f, 1e-3f);
  // The controller stands at 0.9 and touches the crate at 1.0, so this move covers 0.1 and its own
  // velocity is 0.2. The message still has to show 1.8.
  static_cast<void>(stage.controller->Move({0.5f, -0.01f, 0}));  // stopped at the crate after 0.1
  EXPECT_NEAR(probe.velocityDuringHit.x, 1.8f, 1e-3f);
  EXPECT_NEAR(stage.controller->velocity().x, 0.2f, 1e-3f);
  // Already in contact, it moves by nothing: the message now shows the 0.2 of the move before, and
  // only afterwards does the velocity become 0.
  static_cast<void>(stage.controller->Move({0.5f, -0.01f, 0}));
  EXPECT_NEAR(probe.velocityDuringHit.x, 0.2f, 1e-3f);
  EXPECT_NEAR(stage.controller->velocity().x, 0.0f, 1e-3f);
}

// Asks for one unit per second along x in every fixed step and leaves the vertical part to
// SimpleMove.
class SimpleWalker : public Script {
 public:
  ENGINE_COMPONENT(SimpleWalker)
  void FixedUpdate() override { GetComponent<CharacterController>()->SimpleMove({1, 0, 0}); }
};

// Starts 2 above the resting height. Ten steps are 0.2 seconds, too short for that fall, while the
// next ninety leave ample time to land. The whole run is 100 * 0.02 = 2 seconds at speed 1, hence
// x = 2, with the time in the air included.
TEST(CharacterControllerMove, SimpleMoveFallsUnderGravityAndWalksOnTheGround) {
  Stage stage;
  stage.controller->transform().set_position({0, 3, 0});
  stage.controller->gameObject().AddComponent<SimpleWalker>();
  stage.scene.FixedSteps(10);
  EXPECT_FALSE(stage.controller->isGrounded());
  EXPECT_LT(stage.position().y, 3.0f);
  stage.scene.FixedSteps(90);
  EXPECT_TRUE(stage.controller->isGrounded());
  EXPECT_NEAR(stage.position().y, 1.0f, 1e-3f);
  EXPECT_NEAR(stage.position().x, 2.0f, 0.03f);
  EXPECT_NEAR(stage.controller->velocity().x, 1.0f, 1e-3f);
}

TEST(CharacterControllerMove, ADisabledControllerWarnsAndStays) {
  Stage stage;
  stage.controller->set_enabled(false);
  EXPECT_EQ(stage.controller->Move({1, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(stage.position(), Vector3(0, 1, 0));
  EXPECT_TRUE(stage.scene.world.log().Contains(LogLevel::Warning, "inactive controller"));
}

TEST(CharacterControllerMove, HugeAndInfiniteMotionsAreHandledWithoutOverflow) {
  Stage stage;
  // Finite components whose length overflows a float: the sub-step count is capped, not
  // converted from infinity.
  stage.controller->Move({3e38f, 0, 3e38f});
  EXPECT_TRUE(std::isfinite(stage.position().x));
  // Being finite is not enough, since a controller that refused to move would pass that too; it
  // must really have travelled far.
  EXPECT_GT(stage.position().x, 1e37f);
  const Vector3 before = stage.position();
  EXPECT_EQ(stage.controller->Move({std::numeric_limits<float>::infinity(), 0, 0}), CollisionFlags::None);
  EXPECT_EQ(stage.position(), before);
  EXPECT_TRUE(stage.scene.world.log().Contains(LogLevel::Warning, "not finite"));
}

// Both radius and scale go into the capsule, so each is broken in turn. An infinite radius on a
// zero scale is a case of its own, because infinity times zero is NaN.
TEST(CharacterControllerMove, ANonFiniteCapsuleWarnsAndStays) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float radius;
    Vector3 scale;
  };
  const Case cases[] = {
      {"NaN radius", kNaN, Vector3::one},
      {"NaN scale", 0.5f, {kNaN, 1, kNaN}},
      {"infinite radius on a zero scale", kInf, {0, 1, 0}},
      {"infinite radius", kInf, Vector3::one},
  };
  for (const Case& c : cases) {
    Stage stage;
    stage.controller->radius = c.radius;
    stage.controller->transform().set_localScale(c.scale);
    const Vector3 before = stage.position();
    EXPECT_EQ(stage.controller->Move({1, -0.1f, 0}), CollisionFlags::None) << c.name;
    EXPECT_EQ(stage.position(), before) << c.name;
    // The downward part of the move would touch the floor with a usual capsule, so this shows that
    // the move was dropped before any contact was recorded.
    EXPECT_FALSE(stage.controller->isGrounded()) << c.name;
    EXPECT_TRUE(stage.scene.world.log().Contains(LogLevel::Warning, "capsule is not finite")) << c.name;
  }
}

// A collider broken by a NaN or infinite size or place touches nothing meaningful: the move goes
// on as if it were not there, and the controller never turns NaN.
TEST(CharacterControllerMove, CollidersThatAreNotFiniteBlockNothing) {
  // An infinite sphere around x = 2 would enclose the controller if it counted. The expected
  // result is that of the floor alone: the full move of 1 and Below.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  Stage stage;
  stage.scene.Sphere("Endless", {2, 1, 0}, kInf);
  stage.scene.Sphere("Lost", {std::numeric_limits<float>::quiet_NaN(), 1, 0});
  stage.scene.Box("Far", {kInf, 1, 0});
  EXPECT_EQ(stage.controller->Move({1, -0.1f, 0}), CollisionFlags::Below);
  EXPECT_NEAR(stage.position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(stage.position().y, 1.0f, 1e-3f);
}

// Sizes near the float range overflow the contact arithmetic: the controller stays where it was.
TEST(CharacterControllerMove, AMoveThatOverflowsLeavesTheControllerWhereItWas) {
  Stage stage;
  // Finite, so it gets past the capsule check of the test above, but its square is far beyond the
  // float range, and so is its sum with the sphere's radius of 3.4e38. The warning text tells the
  // two refusals apart.
  stage.controller->radius = 1.25e38f;
  stage.scene.Sphere("Huge", {-7, 9, -8}, 3.4e38f);
  const Vector3 before = stage.position();
  EXPECT_EQ(stage.controller->Move({1.3f, 1.0f, -2.2f}), CollisionFlags::None);
  EXPECT_EQ(stage.position(), before);
  EXPECT_TRUE(stage.scene.world.log().Contains(LogLevel::Warning, "overflowed"));
}

}  // namespace
}  // namespace engine
