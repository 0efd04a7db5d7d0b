// The clamped rotator frame by frame: accumulated yaw up to its bound, directly mapped pitch that
// springs back, the absolute mouse position, and the smoothed turn that follows.
#include "stock/utilities/clamped_mouse_rotator.h"

#include <gtest/gtest.h>

#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/object/game_object.h"
#include "platform/testing/headless_world.h"
#include "stock/virtual_input/input_names.h"
#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {
namespace {

using engine::Vector3;

// Drives the rotator through simulated frames and checks its public angles after each one. Input
// reaches it by two routes: axis values in the process-wide virtual input hub, and the mouse
// position in the input feed. The target angles must respond in the same step, while the follow
// angles and the transform trail behind. The hub is reset before and after each test, so no axis
// value leaks into another one.
class RotatorTest : public ::testing::Test {
 protected:
  RotatorTest() {
    VirtualInputHub::ResetForTesting();
    engine::GameObject& o = world.Create("Head");
    // The start yaw of 30 is not zero, so a turn measured from the world axes instead of the start
    // pose would show.
    o.transform().set_localEulerAngles(Vector3(0, 30, 0));
    rotator = &o.AddComponent<ClampedMouseRotator>();
  }
  ~RotatorTest() override { VirtualInputHub::ResetForTesting(); }
  engine::testing::HeadlessWorld world;
  ClampedMouseRotator* rotator = nullptr;
};

TEST_F(RotatorTest, AccumulatedYawStopsAtHalfTheRangeAndDirectPitchSpringsBack) {
  VirtualInputHub::SetAxisValue(MouseXAxisName, 1.0f);
  VirtualInputHub::SetAxisValue(MouseYAxisName, 0.5f);
  // A full axis adds 10 degrees a frame: 10, 20, 30, then 40 is cut to 35, half of the 70-degree
  // range.
  const float yaws[] = {10, 20, 30, 35, 35};
  for (float yaw : yaws) {
    world.Step();
    EXPECT_FLOAT_EQ(rotator->targetAngles.y, yaw);
    EXPECT_FLOAT_EQ(rotator->targetAngles.x, 17.5f) << "a quarter up the 70-degree range";
  }
  VirtualInputHub::SetAxisValue(MouseXAxisName, 0.0f);
  VirtualInputHub::SetAxisValue(MouseYAxisName, 0.0f);
  world.Step();
  EXPECT_FLOAT_EQ(rotator->targetAngles.y, 35.0f) << "accumulated: stays";
  EXPECT_FLOAT_EQ(rotator->targetAngles.x, 0.0f) << "mapped directly: back to the centre";

  // The turn follows with the 0.2 s smoothing, about the start rotation.
  const float early = rotator->followAngles.y;
  EXPECT_GT(early, 0.0f);
  EXPECT_LT(early, 35.0f);
  world.RunFor(2.0);
  EXPECT_NEAR(rotator->followAngles.y, 35.0f, 0.01f);
  // The start yaw of 30 plus the followed 35 gives 65.
  EXPECT_NEAR(rotator->transform().localEulerAngles().y, 65.0f, 0.05f);
}

TEST_F(RotatorTest, WithoutRelativeAxesTheMousePositionAcrossTheScreenSetsTheTarget) {
  rotator->relative = false;
  const struct {
    float x, y;
    // Each angle is -35 plus the screen fraction times 70, so 0.75 of the height gives 17.5.
    float yaw, pitch;
  } rows[] = {{0, 0, -35, -35}, {0.5f, 0.5f, 0, 0}, {1, 0.75f, 35, 17.5f}};
  for (const auto& row : rows) {
    engine::InputFeed::SetMousePosition(
        engine::Vector2(row.x * static_cast<float>(engine::Screen::width()),
                        row.y * static_cast<float>(engine::Screen::height())));
    world.Step();
    EXPECT_NEAR(rotator->targetAngles.y, row.yaw, 1e-3f) << row.x;
    EXPECT_NEAR(rotator->targetAngles.x, row.pitch, 1e-3f) << row.y;
  }
}

}  // namespace
}  // namespace stock
