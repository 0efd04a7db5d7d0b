// The mouse orbit camera with zoom: dragging circles the target, the wheel zoom stays in range,
// and a wall between target and camera pulls the camera in.
#include "tasks/cameras/orbit_camera_linecast.h"

#include <gtest/gtest.h>

#include "platform/input/input_feed.h"
#include "platform/object/game_object.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/testing/headless_world.h"

namespace tasks {
namespace {

using engine::InputFeed;
using engine::Vector3;

class OrbitCameraLinecastTest : public ::testing::Test {
 protected:
  OrbitCameraLinecastTest() {
    target = world.Create("Target");
    auto& camera = world.Create("Camera");
    camera.transform().set_position({0, 0, -10});
    orbit = camera.AddComponent<OrbitCameraLinecast>();
    orbit->target = target->transform();
    orbit->distance = 10.0f;
    InputFeed::SetMousePosition({500, 400});
    world.Step();
  }
  [[nodiscard]] Vector3 Position() const { return orbit->transform().position(); }

  engine::testing::HeadlessWorld world;
  engine::Ref<engine::GameObject> target;
  engine::Ref<OrbitCameraLinecast> orbit;
};

TEST_F(OrbitCameraLinecastTest, TheWheelZoomStaysInRange) {
  InputFeed::SetScroll({0, -100});  // fully out
  world.Step();
  EXPECT_EQ(orbit->distance, 15.0f);
  EXPECT_NEAR(Position().z, -15.0f, 1e-4f);
  InputFeed::SetScroll({0, 100});  // fully in
  world.Step();
  EXPECT_EQ(orbit->distance, 0.5f);
}

TEST_F(OrbitCameraLinecastTest, AWallBetweenTargetAndCameraShortensTheDistanceByTheHitDistance) {
  auto& wall = world.Create("Wall");
  wall.transform().set_position({0, 0, -3.1f});
  wall.AddComponent<engine::BoxCollider>().size = {4, 4, 0.2f};  // its near face at z = -3
  // The stored distance shrinks by the hit distance each frame the wall is in the line, so the
  // camera steps in and ends in front of the wall: 10 -> 7 -> 4 -> 1, then the line is clear.
  for (const float expected : {7.0f, 4.0f, 1.0f, 1.0f}) {
    world.Step();
    EXPECT_NEAR(orbit->distance, expected, 1e-4f);
  }
  // A wall close to the target takes it below the wheel minimum for one frame.
  wall.transform().set_position({0, 0, -0.8f});  // near face at -0.7
  world.Step();
  EXPECT_NEAR(orbit->distance, 0.3f, 1e-4f);
  world.Step();
  EXPECT_EQ(orbit->distance, 0.5f);
}

TEST_F(OrbitCameraLinecastTest, TheCameraCirclesThePointAboveTheTargetByTheHeightOffset) {
  orbit->heightOffset = 2.0f;
  target->transform().set_position({4, 1, 0});
  world.Step();
  EXPECT_EQ(orbit->targetPoint, Vector3(4, 3, 0));
  EXPECT_NEAR((Position() - orbit->targetPoint).magnitude(), 10.0f, 1e-4f);
}

TEST_F(OrbitCameraLinecastTest, DraggingTurnsFreelyAboutUpButLimitsTheVerticalAngle) {
  InputFeed::SetMouseButton(0, true);
  world.Step();
  EXPECT_TRUE(orbit->dragging);
  // 1000 px right: x += 100 x 120 x distance 10 x 0.02 = 2400 degrees, not limited.
  InputFeed::SetMousePosition({1500, 400});
  world.Step();
  EXPECT_FLOAT_EQ(orbit->x, 2400.0f);
  // 1000 px up: y -= 100 x 120 x 0.02, clamped to -20; down: clamped to 80.
  InputFeed::SetMousePosition({1500, 1400});
  world.Step();
  EXPECT_EQ(orbit->y, -20.0f);
  InputFeed::SetMousePosition({1500, -600});
  world.Step();
  EXPECT_EQ(orbit->y, 80.0f);
  InputFeed::SetMouseButton(0, false);
  world.Step();
  EXPECT_FALSE(orbit->dragging);
  InputFeed::SetMousePosition({1000, -600});
  world.Step();
  EXPECT_FLOAT_EQ(orbit->x, 2400.0f);
}

TEST_F(OrbitCameraLinecastTest, WithoutATargetOnlyTheButtonIsTracked) {
  orbit->target = {};
  InputFeed::SetMouseButton(0, true);
  InputFeed::SetScroll({0, -100});
  world.Step();
  EXPECT_TRUE(orbit->dragging);
  EXPECT_EQ(orbit->distance, 10.0f);
}

}  // namespace
}  // namespace tasks
