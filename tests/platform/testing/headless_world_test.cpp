// The test world's runs end: at the time they wait for, or with a failure at their frame limit.
#include "platform/testing/headless_world.h"

#include <gtest/gtest.h>

#include "platform/loop/time.h"

namespace engine::testing {
namespace {

TEST(HeadlessWorldTest, RunUntilReachesTheTimeAndGivesUpWhenTimeStandsStill) {
  HeadlessWorld world;
  world.RunUntil(0.5);
  EXPECT_GE(Time::time(), 0.5f - 1e-6f);
  EXPECT_EQ(Time::frameCount(), 30);

  Time::set_timeScale(0.0f);
  EXPECT_THROW(world.RunUntil(1.0), RunLimitError);  // the default limit ends it too
  const int before = Time::frameCount();
  try {
    world.RunUntil(1.0, kFrame, 100);
    ADD_FAILURE() << "RunUntil returned at time scale 0";
  } catch (const RunLimitError& e) {
    EXPECT_STREQ(e.what(), "RunUntil(1) gave up after 100 frames at game time 0.5 (time scale 0)");
  }
  EXPECT_EQ(Time::frameCount() - before, 100);
  Time::set_timeScale(1.0f);

  world.RunFor(0.25);  // unscaled time is not held by the scale
  EXPECT_THROW(world.RunFor(1.0, 0.0f, 10), RunLimitError);
}

}  // namespace
}  // namespace engine::testing
