// The small motion utilities frame by frame: the auto mover in its two spaces and on real time,
// the offset follower, the adaptive shadow distance and the focus retargeter.
#include <gtest/gtest.h>

#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_service.h"
#include "platform/testing/headless_world.h"
#include "stock/utilities/adaptive_shadow_distance.h"
#include "stock/utilities/auto_mover.h"
#include "stock/utilities/focus_retargeter.h"

namespace stock {
namespace {

using engine::GameObject;
using engine::Space;
using engine::Vector3;

// Steps small scenes through a headless world and compares positions, angles and render settings
// with values worked out by hand. The movers, the follower and the shadow component act when the
// world steps, whereas the focus retargeter is a plain object whose probe and aim are called
// directly, in that order. Render state is shared by the whole process, so the fixture resets it
// around each test.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

class MotionTest : public ::testing::Test {
 protected:
  MotionTest() { engine::ResetRenderForTests(); }
  ~MotionTest() override { engine::ResetRenderForTests(); }
  engine::testing::HeadlessWorld world;
};

TEST_F(MotionTest, AutoMoverMovesAlongItsOwnAxisWhileTurningAboutTheWorldUp) {
  GameObject& o = world.Create("Mover");
  o.transform().set_eulerAngles(Vector3(0, 0, 30));  // rolled: its own up is not the world's
  auto& mover = o.AddComponent<AutoMover>();
  mover.moveUnitsPerSecond = {Vector3(0, 0, 1), Space::Self};
  mover.rotateDegreesPerSecond = {Vector3(0, 90, 0), Space::World};
  // Sixty frames make one second, which at 90 degrees per second is the quarter turn expected
  // below.
  world.StepFrames(60);
  EXPECT_NEAR(o.transform().eulerAngles().y, 90.0f, 0.01f);
  EXPECT_NEAR(o.transform().eulerAngles().z, 30.0f, 0.01f);
  // A quarter circle of length 1 from +z toward +x: radius 2 / pi.
  ExpectNear(o.transform().position(), Vector3(0.6366f, 0, 0.6366f), 0.02f);
}

TEST_F(MotionTest, AutoMoverOnRealTimeKeepsMovingWhileTheGameIsPaused) {
  struct Row {
    bool ignoreTimescale;
    float expectedZ;
  };
  // Over one real second at 1 unit per second the row on real time covers 1 unit and the row on
  // game time covers none.
  for (const Row row : {Row{true, 1.0f}, Row{false, 0.0f}}) {
    SCOPED_TRACE(row.ignoreTimescale);
    engine::testing::HeadlessWorld local;
    GameObject& o = local.Create("Mover");
    auto& mover = o.AddComponent<AutoMover>();
    mover.moveUnitsPerSecond = {Vector3(0, 0, 1), Space::World};
    mover.ignoreTimescale = row.ignoreTimescale;
    // One normal frame runs first, so the distance is measured from an object that is already
    // moving.
    local.Step();
    const float start = o.transform().position().z;
    engine::Time::set_timeScale(0.0f);
    local.RunFor(1.0);
    // The tolerance of 0.02 is just over one frame of travel, 1/60 or about 0.017.
    EXPECT_NEAR(o.transform().position().z - start, row.expectedZ, 0.02f);
    // The time scale is static and outlives the local world, so it goes back to 1 before the next
    // row or test.
    engine::Time::set_timeScale(1.0f);
  }
}

TEST_F(MotionTest, OffsetFollowerSitsAboveATargetMovedInTheSameFrame) {
  GameObject& target = world.Create("Target");
  auto& follower = world.Create("Follower").AddComponent<OffsetFollower>();
  follower.target = target.transform();
  follower.transform().set_eulerAngles(Vector3(0, 45, 0));
  auto& mover = target.AddComponent<AutoMover>();
  // At 6 units per second the target moves 0.1 a frame. A follower that read its position before
  // this move would trail by 0.1, a hundred times the tolerance of the check below.
  mover.moveUnitsPerSecond = {Vector3(6, 0, 0), Space::World};
  world.StepFrames(10);
  ExpectNear(follower.transform().position(), target.transform().position() + Vector3(0, 7.5f, 0));
  EXPECT_NEAR(follower.transform().eulerAngles().y, 45.0f, 0.01f) << "its rotation is its own";
}

// Sets up what the shadow component reads: ground to measure the height from, a tagged main camera
// and a sun. With the ground's top at y = 0, the camera's y is also its height above the ground.
class ShadowTest : public MotionTest {
 protected:
  void SetUp() override {
    GameObject& ground = world.Create("Ground");
    ground.AddComponent<engine::BoxCollider>().size = Vector3(1000, 1, 1000);
    ground.transform().set_position(Vector3(0, -0.5f, 0));  // top face at y = 0
    camera = &world.Create("Camera").AddComponent<engine::Camera>();
    // The camera is found by this tag; a later test takes the tag away and the update fails.
    camera->gameObject().tag = std::string(engine::kMainCameraTag);
    sun = &world.Create("Sun").AddComponent<engine::Light>();
    // Set before the first frame, so that this is the strength the component remembers and scales.
    sun->shadowStrength = 0.8f;
    shadows = &world.Create("Shadows").AddComponent<AdaptiveShadowDistance>();
    shadows->sunLight = *sun;
  }
  engine::Camera* camera = nullptr;
  engine::Light* sun = nullptr;
  AdaptiveShadowDistance* shadows = nullptr;
};

TEST_F(ShadowTest, HalfWayUpTheShadowsReachHalfWayWithLessBiasAndHalfTheStrength) {
  // At this height the strength is 0.8 times one half, or 0.4. The distance of 5040 compares with
  // 80 at height 10, and the bias of 0.325 with 1.0 there.
  camera->transform().set_position(Vector3(0, 505, 0));
  world.RunFor(20.0);  // long enough for the smoothing to settle within the 1-unit gap
  EXPECT_NEAR(shadows->smoothHeight, 505.0f, 1.0f);
  // The smoothing may stop anywhere within 1 unit of 505, which is too loose for the exact figures
  // below, so the field is set by hand.
  shadows->smoothHeight = 505.0f;  // exactly there: the gap rule leaves it alone from now on
  world.Step();
  EXPECT_FLOAT_EQ(shadows->smoothHeight, 505.0f);
  EXPECT_NEAR(engine::QualitySettings::shadowDistance, 5040.0f, 0.1f);
  EXPECT_NEAR(sun->shadowBias, 0.325f, 1e-4f);
  EXPECT_NEAR(sun->shadowStrength, 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(shadows->originalStrength, 0.8f);
}

TEST_F(ShadowTest, SmallHeightChangesAreNotFollowedUntilTheGapExceedsOneUnit) {
  camera->transform().set_position(Vector3(0, 100, 0));
  shadows->smoothHeight = 100.0f;
  // The gap is taken from the smoothed height, not from the last camera height. The step from
  // 101.0 to 100.2 is therefore a gap of 0.2, and a gap of exactly 1 is still ignored.
  const float heights[] = {100.8f, 100.9f, 101.0f, 100.2f};  // never more than 1 from 100
  for (float h : heights) {
    camera->transform().set_position(Vector3(0, h, 0));
    world.Step();
    EXPECT_FLOAT_EQ(shadows->smoothHeight, 100.0f) << h;
  }
  camera->transform().set_position(Vector3(0, 101.6f, 0));
  world.Step();
  // The gap is now 1.6. One frame of smoothing covers only some of it, so just the direction is
  // checked.
  EXPECT_GT(shadows->smoothHeight, 100.0f);
}

TEST_F(ShadowTest, WithNothingBelowTheCameraItsOwnHeightCounts) {
  // The ground reaches 500 units from the origin, so at x = 5000 a ray straight down meets
  // nothing.
  camera->transform().set_position(Vector3(5000, 300, 0));  // off the ground
  // The height that counts is that of the component's own object, 10, not the camera's 300. Since
  // the smoothed height is also set to 10, there is no gap to follow.
  shadows->transform().set_position(Vector3(0, 10, 0));
  shadows->smoothHeight = 10.0f;
  world.Step();
  EXPECT_FLOAT_EQ(shadows->smoothHeight, 10.0f);
  EXPECT_NEAR(engine::QualitySettings::shadowDistance, 80.0f, 1e-3f);
  EXPECT_NEAR(sun->shadowBias, 1.0f, 1e-4f);
}

TEST_F(ShadowTest, NoMainCameraFailsTheUpdate) {
  camera->gameObject().tag = "Untagged";
  // The failure does not leave the step as an exception; it can only be seen in the log.
  world.Step();
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "MissingReferenceError"));
}

TEST_F(MotionTest, FocusRetargeterAimsThePivotAtWhatTheSourceLooksAt) {
  GameObject& wall = world.Create("Wall");
  wall.AddComponent<engine::BoxCollider>().size = Vector3(20, 20, 1);
  wall.transform().set_position(Vector3(0, 0, 10));
  GameObject& source = world.Create("Eye");
  GameObject& pivot = world.Create("Pivot");
  pivot.transform().set_position(Vector3(5, 0, 0));
  // The offset moves the start of the ray sideways: from (2, 0, 0) along +z it meets the wall's
  // near face at 10 - 0.5 = 9.5.
  FocusRetargeter focus(pivot.transform(), source.transform(), Vector3(2, 0, 0));

  focus.Probe();
  ASSERT_TRUE(focus.hasHit);
  ExpectNear(focus.hitPoint, Vector3(2, 0, 9.5f));
  focus.Aim();
  // From the pivot at x = 5 the hit lies along (-3, 0, 9.5), so the pivot has to turn to the left
  // of +z.
  ExpectNear(pivot.transform().forward(), (Vector3(2, 0, 9.5f) - Vector3(5, 0, 0)).normalized());

  source.transform().set_eulerAngles(Vector3(0, 180, 0));  // looking away: a miss keeps the point
  focus.Probe();
  EXPECT_FALSE(focus.hasHit);
  ExpectNear(focus.hitPoint, Vector3(2, 0, 9.5f));
  // The pivot is turned to face +x as a marker. If Aim still used the kept hit point after a miss,
  // it would turn the pivot away from there.
  pivot.transform().set_eulerAngles(Vector3(0, 90, 0));
  focus.Aim();
  ExpectNear(pivot.transform().forward(), Vector3(1, 0, 0));
}

}  // namespace
}  // namespace stock
