// The pinch-pan camera: the one-finger drag, the frame lost when the finger count changes, the
// pinch that keeps the point under the fingers, the twist, and two touches at one point.
#include "tasks/cameras/pinch_pan_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"

namespace tasks {
namespace {

using engine::InputFeed;
using engine::Vector2;
using engine::Vector3;

class PinchPanCameraTest : public ::testing::Test {
 protected:
  PinchPanCameraTest() {
    engine::Screen::SetResolution(1000, 1000);
    auto& object = world.Create("Camera");
    object.transform().set_position({0, 0, -10});
    camera = object.AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    pinch = object.AddComponent<PinchPanCamera>();
    world.Step();
  }
  ~PinchPanCameraTest() override {
    engine::Screen::SetResolution(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }
  void Touches(Vector2 first) {
    InputFeed::SetTouch(1, engine::TouchPhase::Moved, first);
    world.Step();
  }
  void Touches(Vector2 first, Vector2 second) {
    InputFeed::SetTouch(1, engine::TouchPhase::Moved, first);
    InputFeed::SetTouch(2, engine::TouchPhase::Moved, second);
    world.Step();
  }
  // The world point under a screen point (on the camera's plane).
  [[nodiscard]] Vector3 WorldAt(Vector2 screen) const {
    return camera->ScreenToWorldPoint({screen.x, screen.y, 10});
  }
  [[nodiscard]] Vector3 Position() const { return camera->transform().position(); }

  engine::testing::HeadlessWorld world;
  engine::Ref<engine::Camera> camera;
  engine::Ref<PinchPanCamera> pinch;
};

TEST_F(PinchPanCameraTest, AOneFingerDragOf100PixelsMovesOneUnitTheOtherWay) {
  Touches({400, 500});
  EXPECT_EQ(Position(), Vector3(0, 0, -10));  // the first frame only stores the finger
  Touches({500, 500});
  EXPECT_NEAR(Position().x, -1.0f, 1e-5f);  // 100 x 5 / 1000 x 2
  EXPECT_NEAR(Position().y, 0.0f, 1e-5f);
}

TEST_F(PinchPanCameraTest, ChangingTheFingerCountCostsOneStillFrame) {
  Touches({400, 500}, {600, 500});
  // The lifted finger is still reported in the frame it ends: the pair's last frame.
  InputFeed::SetTouch(2, engine::TouchPhase::Ended, {610, 500});
  Touches({410, 500});
  const Vector3 afterPair = Position();
  Touches({420, 500});  // one finger now: the frame renews the positions
  EXPECT_EQ(Position(), afterPair);
  Touches({520, 500});
  EXPECT_NEAR(Position().x, afterPair.x - 1.0f, 1e-5f);
  InputFeed::SetTouch(1, engine::TouchPhase::Ended, {520, 500});
  world.Step();
  world.Step();  // no touch: both entries empty
  EXPECT_FALSE(pinch->lastTouchPositions[0].has_value());
  EXPECT_FALSE(pinch->lastTouchPositions[1].has_value());
}

TEST_F(PinchPanCameraTest, SpreadingFrom200To400HalvesTheSizeAndKeepsThePointUnderTheCentre) {
  const Vector2 centre{300, 700};
  Touches({centre.x - 100, centre.y}, {centre.x + 100, centre.y});
  const Vector3 under = WorldAt(centre);
  Touches({centre.x - 200, centre.y}, {centre.x + 200, centre.y});
  EXPECT_NEAR(camera->orthographicSize, 2.5f, 1e-5f);
  const Vector3 now = WorldAt(centre);
  EXPECT_NEAR(now.x, under.x, 1e-4f);
  EXPECT_NEAR(now.y, under.y, 1e-4f);
}

TEST_F(PinchPanCameraTest, ATwistOf30DegreesRollsTheViewSoTheSceneTurnsWithTheFingers) {
  const Vector2 centre{500, 500};
  const Vector2 first{centre.x - 100, centre.y};
  const Vector2 second{centre.x + 100, centre.y};
  Touches(first, second);
  const Vector3 underFirst = WorldAt(first);
  // Both fingers turn 30 degrees counter-clockwise about their centre.
  const float a = 30.0f * 0.017453292f;
  const Vector2 turnedFirst{centre.x - 100 * std::cos(a), centre.y - 100 * std::sin(a)};
  const Vector2 turnedSecond{centre.x + 100 * std::cos(a), centre.y + 100 * std::sin(a)};
  Touches(turnedFirst, turnedSecond);
  const float roll = camera->transform().localEulerAngles().z;
  EXPECT_NEAR(std::fmod(roll + 360.0f, 360.0f), 330.0f, 1e-2f);
  const Vector3 nowUnderFirst = WorldAt(turnedFirst);
  EXPECT_NEAR(nowUnderFirst.x, underFirst.x, 1e-3f);
  EXPECT_NEAR(nowUnderFirst.y, underFirst.y, 1e-3f);
  EXPECT_NEAR(camera->orthographicSize, 5.0f, 1e-4f);
}

TEST_F(PinchPanCameraTest, TwoTouchesAtOnePointPanButNeitherZoomNorRoll) {
  const engine::Quaternion rotation = camera->transform().localRotation();
  Touches({500, 500}, {500, 500});  // the first pair: a stored distance of 0
  Touches({520, 500}, {520, 500});
  Touches({520, 500}, {620, 500});
  Touches({530, 500}, {530, 500});  // and a new distance of 0
  EXPECT_EQ(camera->orthographicSize, 5.0f);
  EXPECT_EQ(camera->transform().localRotation(), rotation);
  const Vector3 p = Position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_NE(p.x, 0.0f);  // the centre moved, so the view panned
  // The pinch goes on normally from the stored positions.
  Touches({430, 500}, {630, 500});
  EXPECT_NEAR(camera->orthographicSize, 5.0f, 1e-5f);
  Touches({330, 500}, {730, 500});
  EXPECT_NEAR(camera->orthographicSize, 2.5f, 1e-5f);
}

TEST_F(PinchPanCameraTest, WithoutACameraTheFrameEndsWithOneError) {
  engine::Object::DestroyImmediate(camera);
  Touches({400, 500});
  Touches({500, 500});
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace tasks
