/*
 * Checks that a listener component holds one handler per gesture kind, PairCanceled excepted,
 * exactly while it is enabled. Handler counts are read from the static events, so the fixture
 * first empties them of the journal's own entries. Disabling, enabling and both ways of destroying
 * a listener are compared with the expected counts, and a stream of touches must then log no
 * error.
 */
#include "input/gestures/gesture_events_template.h"

#include <gtest/gtest.h>

#include "tests/input/gestures/gesture_fixture.h"

namespace input::testing {
namespace {

using Kind = GestureEventKind;

class GestureEventsTemplateTest : public GestureTest {
 protected:
  GestureEventsTemplateTest() { ClearGestureEventsForTests(); }  // without the journal
  // Entries per kind 1..35.
  static std::vector<int> Counts() {
    std::vector<int> counts;
    for (int k = kGestureEventKindFirst; k <= kGestureEventKindLast; ++k)
      counts.push_back(TouchGestureEngine::HandlerCount(static_cast<Kind>(k)));
    return counts;
  }
  // n entries for every kind but PairCanceled.
  static std::vector<int> Subscribed(int n) {
    std::vector<int> counts(35, n);
    // Kinds start at 1, so index 1 is kind 2, PairCanceled.
    counts[1] = 0;
    return counts;
  }
};

TEST_F(GestureEventsTemplateTest, SubscribedExactlyWhileEnabled) {
  auto& listener = world.Create("Listener").AddComponent<GestureEventsTemplate>();
  EXPECT_EQ(Counts(), Subscribed(1));
  listener.set_enabled(false);
  EXPECT_EQ(Counts(), Subscribed(0));
  listener.set_enabled(true);
  EXPECT_EQ(Counts(), Subscribed(1));
  auto& second = world.Create("Second").AddComponent<GestureEventsTemplate>();
  EXPECT_EQ(Counts(), Subscribed(2));
  // Takes effect without a frame in between, whereas the Destroy below is given a step before the
  // counts are read.
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&second));  // disable, then destroy
  EXPECT_EQ(Counts(), Subscribed(1));
  engine::Object::Destroy(engine::Ref<engine::Object>(&listener.gameObject()));
  Step();
  EXPECT_EQ(Counts(), Subscribed(0));
}

TEST_F(GestureEventsTemplateTest, HandlesAStreamOfReports) {
  world.Create("Listener").AddComponent<GestureEventsTemplate>();
  Down(1, 100, 100)();
  Down(2, 300, 100)();
  Step();
  Down(3, 500, 500)();  // PairCanceled: the template is not subscribed to it
  Step();
  for (int id = 1; id <= 3; ++id) Up(id)();
  Steps(2);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace input::testing
