// The touch orbit camera: the shared angle clamp, when a drag turns the rig, the divisors of the
// axes and the angle limits.
#include "tasks/cameras/orbit_camera_touch.h"

#include <gtest/gtest.h>

#include "game/menu/menu_names.h"
#include "platform/input/input_feed.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"
#include "platform/testing/headless_world.h"
#include "tasks/cameras/orbit_camera_linecast.h"

namespace tasks {
namespace {

using engine::InputFeed;
using engine::TouchPhase;

TEST(ClampAngleTest, AddsOrSubtracts360OnceThenClamps) {
  struct Case {
    float angle, minimum, maximum, expected;
  };
  const Case cases[] = {
      {-400.0f, -60.0f, 60.0f, -40.0f},    {800.0f, -60.0f, 60.0f, 60.0f},  // 440 before the clamp
      {800.0f, -1000.0f, 1000.0f, 440.0f}, {-360.5f, -60.0f, 60.0f, -0.5f},
      {75.0f, -60.0f, 60.0f, 60.0f},       {-360.0f, -400.0f, 400.0f, -360.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(OrbitCameraTouch::ClampAngle(c.angle, c.minimum, c.maximum), c.expected) << c.angle;
    EXPECT_FLOAT_EQ(OrbitCameraLinecast::ClampAngle(c.angle, c.minimum, c.maximum), c.expected) << c.angle;
  }
}

class OrbitCameraTouchTest : public ::testing::Test {
 protected:
  OrbitCameraTouchTest() {
    auto& player = world.Create("Player");
    player.tag = std::string(game::PlayerTag);
    player.AddComponent<engine::Camera>().fieldOfView = 30.0f;
    auto& rig = world.Create("Rig");
    orbit = rig.AddComponent<OrbitCameraTouch>();
    orbit->ignoredElementA = world.Create("ButtonA").AddComponent<engine::GUIElement>();
    orbit->ignoredElementA->pixelInset = {0, 0, 100, 100};
    orbit->ignoredElementB = world.Create("ButtonB").AddComponent<engine::GUIElement>();
    orbit->ignoredElementB->pixelInset = {900, 0, 100, 100};
    world.Step();
  }

  // One frame in which touch 1 reports `phase` at (x, y). The mouse follows touch 1, so the
  // mouse axes read its movement x 0.1 per pixel.
  void Frame(TouchPhase phase, float x, float y) {
    InputFeed::SetTouch(1, phase, {x, y});
    world.Step();
  }

  engine::testing::HeadlessWorld world;
  engine::Ref<OrbitCameraTouch> orbit;
};

// A 10 px move reads 1 on a mouse axis: 1 x 15 / 30 x fov 30 = 15 degrees with both axes.
TEST_F(OrbitCameraTouchTest, OnlyMovingTouchesOutsideTheIgnoredElementsTurnAtFullTimeScale) {
  Frame(TouchPhase::Began, 500, 400);
  Frame(TouchPhase::Stationary, 500, 400);
  Frame(TouchPhase::Moved, 50, 50);   // inside element A
  Frame(TouchPhase::Moved, 950, 50);  // inside element B
  EXPECT_EQ(orbit->rotationX, 0.0f);
  engine::Time::set_timeScale(0.5f);
  Frame(TouchPhase::Moved, 500, 400);
  engine::Time::set_timeScale(0.0f);
  Frame(TouchPhase::Moved, 510, 400);
  EXPECT_EQ(orbit->rotationX, 0.0f);
  engine::Time::set_timeScale(1.0f);
  Frame(TouchPhase::Moved, 520, 400);
  EXPECT_FLOAT_EQ(orbit->rotationX, 15.0f);
  EXPECT_FLOAT_EQ(orbit->rotationY, 0.0f);
}

TEST_F(OrbitCameraTouchTest, AMouseButtonGoingDownStopsTheFrame) {
  Frame(TouchPhase::Began, 500, 400);
  InputFeed::SetMouseButton(1, true);
  Frame(TouchPhase::Moved, 510, 400);
  EXPECT_EQ(orbit->rotationX, 0.0f);
}

TEST_F(OrbitCameraTouchTest, AnglesStopAtTheLimitsAndTheExtraRotationIsAddedOnce) {
  Frame(TouchPhase::Began, 500, 400);
  orbit->extraRotationX = 5.0f;
  for (int i = 1; i <= 5; ++i) Frame(TouchPhase::Moved, 500.0f + static_cast<float>(i) * 10.0f, 400);
  EXPECT_FLOAT_EQ(orbit->rotationX, 60.0f);  // 15 + 5, 35, 50, 65 -> 60, 60
  EXPECT_EQ(orbit->extraRotationX, 0.0f);
  // The rotation is rebuilt from the start rotation: 60 degrees about up.
  const engine::Vector3 forward = orbit->transform().forward();
  EXPECT_NEAR(forward.x, 0.8660254f, 1e-5f);
}

TEST_F(OrbitCameraTouchTest, OneAxisUsesTheDivisor60AndOtherValuesActAsVertical) {
  struct Case {
    OrbitAxes axes;
    float x, y;  // the angles after one drag of 10 px right and 10 px up
  };
  const Case cases[] = {
      {OrbitAxes::Both, 15.0f, 15.0f},
      {OrbitAxes::HorizontalOnly, 7.5f, 0.0f},
      {OrbitAxes::VerticalOnly, 0.0f, 7.5f},
      {static_cast<OrbitAxes>(7), 0.0f, 7.5f},
  };
  Frame(TouchPhase::Began, 300, 300);
  float at = 300;
  for (const Case& c : cases) {
    orbit->axes = c.axes;
    orbit->rotationX = orbit->rotationY = 0.0f;
    at += 10;
    Frame(TouchPhase::Moved, at, at);
    EXPECT_FLOAT_EQ(orbit->rotationX, c.x) << static_cast<int>(c.axes);
    EXPECT_FLOAT_EQ(orbit->rotationY, c.y) << static_cast<int>(c.axes);
  }
}

TEST_F(OrbitCameraTouchTest, TwoMovingFingersTurnTwiceAsFar) {
  InputFeed::SetTouch(2, TouchPhase::Began, {600, 400});
  Frame(TouchPhase::Began, 500, 400);
  InputFeed::SetTouch(2, TouchPhase::Moved, {610, 400});
  Frame(TouchPhase::Moved, 510, 400);
  EXPECT_FLOAT_EQ(orbit->rotationX, 30.0f);
}

TEST_F(OrbitCameraTouchTest, AnUnsetElementEndsTheFrameWithAnError) {
  orbit->ignoredElementB = {};
  Frame(TouchPhase::Began, 500, 400);
  Frame(TouchPhase::Moved, 510, 400);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "MissingReferenceError"), 1u);
  EXPECT_EQ(orbit->rotationX, 0.0f);
}

}  // namespace
}  // namespace tasks
