/*
 * Checks the static Time clocks by stepping a headless world with known frame lengths and reading
 * them back, between frames and inside a fixed step. Expected values add up over the frames so
 * far, so the order of steps and time scale changes matters. With no world alive the clocks read
 * zero.
 */
#include "platform/loop/time.h"

#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"

namespace engine {
namespace {

class FixedCounter : public Script {
 public:
  int fixed = 0;
  float fixedDelta = 0;
  void FixedUpdate() override {
    ++fixed;
    // Inside a fixed step deltaTime gives the step length, 0.02, not the frame's 0.05.
    fixedDelta = Time::deltaTime();
  }
};

TEST(Time, ScaledAndUnscaledClocksAndFixedSteps) {
  testing::HeadlessWorld world;
  auto& counter = world.Create("C").AddComponent<FixedCounter>();
  world.Step(0.1f);  // Start only runs before the first update; fixed steps need a started script
  counter.fixed = 0;
  Time::set_timeScale(0.5f);
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  // One frame at full scale plus one at half: 0.1 + 0.05.
  EXPECT_FLOAT_EQ(Time::time(), 0.15f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.2f);
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_EQ(counter.fixed, 2) << "0.05 scaled seconds hold two steps of 0.02";
  EXPECT_FLOAT_EQ(counter.fixedDelta, 0.02f);

  Time::set_timeScale(0);
  world.Step(1.0f);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_EQ(counter.fixed, 2) << "a paused game takes no fixed steps";
  Time::set_timeScale(-1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "timeScale"));
}

TEST(Time, WithoutAnEngineTimeStandsStill) {
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_EQ(Time::frameCount(), 0);
}

}  // namespace
}  // namespace engine
