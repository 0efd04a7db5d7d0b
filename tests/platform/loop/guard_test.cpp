// A script error ends one message; everything else goes on.
#include "platform/loop/guard.h"

#include <gtest/gtest.h>

#include "platform/runtime/checked.h"
#include "platform/testing/headless_world.h"

namespace engine {
namespace {

class Faulty : public Script {
 public:
  int before = 0;
  int after = 0;
  Ref<GameObject> missing;
  void Update() override {
    ++before;
    missing->SetActive(false);  // throws: the rest of this Update does not run
    ++after;
  }
};

class Counter : public Script {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(Guard, AScriptErrorEndsOnlyItsMessageAndKeepsEarlierEffects) {
  testing::HeadlessWorld world;
  auto& faulty = world.Create("Faulty").AddComponent<Faulty>();
  auto& counter = world.Create("Counter").AddComponent<Counter>();
  world.StepFrames(3);
  EXPECT_EQ(faulty.before, 3);
  EXPECT_EQ(faulty.after, 0);
  EXPECT_EQ(counter.updates, 3);
  EXPECT_EQ(world.log().Count(LogLevel::Error, "MissingReferenceError: "), 3u);
}

TEST(Guard, LogsTheErrorTypeAndMessage) {
  LogCapture log;
  Guarded([] {
    Array<int> pets(9);
    (void)pets[9];
  });
  Guarded([] { throw std::runtime_error("plain failure"); });
  auto errors = log.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].rfind("IndexOutOfRangeError: ", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1], "Exception: plain failure");
}

}  // namespace
}  // namespace engine
