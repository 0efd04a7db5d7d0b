// A script error ends one message; everything else goes on.
#include "platform/loop/guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/runtime/checked.h"
#include "platform/testing/headless_world.h"

namespace engine {
namespace {

// Scripts that throw from Update run in a headless world, and the captured log and the counters
// show how far an error reaches. The guard around a message catches the exception, writes one
// error line and lets the loop go on, so other scripts still run and the faulty one is called
// again in the next frame. Guarded is also called directly, without a world, to check the wording.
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

class SelfDestroying : public Script {
 public:
  void Update() override {
    // Destroyed before the throw, so the error line can name neither the component nor the object
    // and says "a destroyed object".
    Object::DestroyImmediate(Ref<GameObject>(gameObject()));
    throw std::runtime_error("gone");
  }
};

TEST(Guard, AnErrorLineNamesTheComponentTheMessageAndTheObject) {
  testing::HeadlessWorld world;
  // The line break in the name must come out as a backslash and an n, so that one error stays on
  // one line.
  auto& faulty = world.Create("Pet\n1").AddComponent<Faulty>();
  world.Create("Doomed").AddComponent<SelfDestroying>();
  world.Step();
  const auto errors = world.log().Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_TRUE(errors[0].starts_with("MissingReferenceError: ")) << errors[0];
  EXPECT_TRUE(errors[0].ends_with(" (in " + std::string(faulty.TypeName()) + ".Update of 'Pet\\n1')"))
      << errors[0];
  EXPECT_EQ(errors[1], "Exception: gone (in Update of a destroyed object)");
}

TEST(Guard, LogsTheErrorTypeAndMessage) {
  LogCapture log;
  Guarded([] {
    // Nine elements make 8 the last valid index, so 9 is the first one to throw.
    Array<int> pets(9);
    (void)pets[9];
  });
  Guarded([] { throw std::runtime_error("plain failure"); });
  auto errors = log.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].rfind("IndexOutOfRangeError: ", 0), 0u) << errors[0];
  // A standard exception is labelled plain "Exception", while the engine's own errors carry their
  // type name.
  EXPECT_EQ(errors[1], "Exception: plain failure");
}

}  // namespace
}  // namespace engine
