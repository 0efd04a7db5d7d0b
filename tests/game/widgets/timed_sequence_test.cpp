// The timed sequence's timeline, frame by frame at dt 0.25 s: when each item appears and when the
// sequence finishes, its restart on the down arrow, and a count beyond its items.
#include "game/widgets/timed_sequence.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/input/input_feed.h"
#include "platform/loop/time.h"
#include "platform/object/game_object.h"
#include "platform/testing/headless_world.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;

constexpr float kDt = 0.25f;

struct Timeline {
  std::vector<float> shown;  // Time::time of the frame each item appeared in, in order
  float finishedAt = -1.0f;  // Time::time of the frame it finished in; -1: never
  friend bool operator==(const Timeline&, const Timeline&) = default;
};

std::ostream& operator<<(std::ostream& os, const Timeline& t) {
  os << "shown {";
  for (float s : t.shown) os << s << " ";
  return os << "} finished " << t.finishedAt;
}

class TimedSequenceTest : public ::testing::Test {
 protected:
  TimedSequenceTest() { world.emplace(); }

  // A fresh world, from time 0.
  void Restart() {
    world.reset();
    world.emplace();
  }

  // A sequence of `itemCount` hidden items, not started yet.
  void BuildSequence(int itemCount, int count, float interval) {
    world->Build([&] {
      GameObject& object = world->Create("Sequence");
      sequence = &object.AddComponent<TimedSequence>();
      sequence->items = engine::Array<engine::Ref<GameObject>>(itemCount);
      for (int i = 0; i < itemCount; ++i) {
        GameObject& item = world->Create("Item" + std::to_string(i), &object);
        item.SetActive(false);
        sequence->items[i] = item;
      }
      sequence->count = count;
      sequence->interval = interval;
    });
  }

  [[nodiscard]] int Visible() const {
    int visible = 0;
    for (const auto& item : sequence->items) visible += item->activeSelf() ? 1 : 0;
    return visible;
  }

  // Steps until `until` seconds, noting every change.
  Timeline Run(float until) {
    Timeline timeline;
    for (int frame = 0; frame < 1000 && engine::Time::time() < until - 1e-6f; ++frame) {
      const int before = Visible();
      const bool wasFinished = sequence->finished;
      world->Step(kDt);
      for (int i = before; i < Visible(); ++i) timeline.shown.push_back(engine::Time::time());
      if (!wasFinished && sequence->finished) timeline.finishedAt = engine::Time::time();
    }
    return timeline;
  }

  std::optional<engine::testing::HeadlessWorld> world;
  TimedSequence* sequence = nullptr;
};

TEST_F(TimedSequenceTest, TimelineByCountAndInterval) {
  struct Case {
    int items;
    int count;
    float interval;
    Timeline expected;
  };
  const Case cases[] = {
      {3, 3, 0.5f, {{0.5f, 1.0f, 1.5f}, 2.0f}},
      {3, 0, 0.5f, {{}, 0.5f}},
      {3, 3, 0.0f, {{0.25f, 0.5f, 0.75f}, 1.0f}},  // interval 0: one item per frame
      {3, 2, 0.5f, {{0.5f, 1.0f}, 1.5f}},
      {3, 5, 0.5f, {{0.5f, 1.0f, 1.5f}, 2.0f}},  // more than the items: ends with the list
      {4, 4, 0.5f, {{0.5f, 1.0f, 1.5f, 2.0f}, 2.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items, count " << c.count << ", interval " << c.interval);
    Restart();
    BuildSequence(c.items, c.count, c.interval);
    EXPECT_EQ(Run(5.0f), c.expected);
    EXPECT_EQ(world->log().Count(LogLevel::Error), 0u);
  }
}

TEST_F(TimedSequenceTest, AwakeMakesItTheInstance) {
  BuildSequence(3, 3, 0.5f);
  EXPECT_EQ(TimedSequence::Instance.Get(), sequence);
}

TEST_F(TimedSequenceTest, ACountLoweredBelowTheShownItemsFinishesAtTheNextStep) {
  BuildSequence(3, 3, 0.5f);
  Run(1.0f);
  ASSERT_EQ(Visible(), 2);
  sequence->count = 1;
  EXPECT_EQ(Run(3.0f), (Timeline{{}, 1.5f}));
  EXPECT_EQ(world->log().Count(LogLevel::Error), 0u);
}

TEST_F(TimedSequenceTest, TheDownArrowHidesEverythingAndStartsOver) {
  BuildSequence(3, 3, 0.5f);
  Run(1.0f);
  ASSERT_EQ(Visible(), 2);
  engine::InputFeed::SetKey(engine::KeyCode::DownArrow, true);
  world->Step(kDt);  // 1.25: the reset comes after this frame's step
  engine::InputFeed::SetKey(engine::KeyCode::DownArrow, false);
  EXPECT_EQ(Visible(), 0);
  EXPECT_FALSE(sequence->finished);
  EXPECT_EQ(Run(4.0f), (Timeline{{1.75f, 2.25f, 2.75f}, 3.25f}));

  // A finished sequence starts over too.
  engine::InputFeed::SetKey(engine::KeyCode::DownArrow, true);
  world->Step(kDt);
  EXPECT_EQ(Visible(), 0);
  EXPECT_FALSE(sequence->finished);
}

}  // namespace
}  // namespace game
