// The component watch: told of each component as it is attached, before it wakes, and of each
// script just before its Start, once; never of a Start that does not come.
#include "platform/object/component_watch.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/headless_world.h"
#include "tests/support/recorder.h"

namespace engine {
namespace {

using testing::AddRecorder;
using testing::HeadlessWorld;
using testing::Journal;

// A component that is not a script: attached, never started.
class Tag final : public Component {
 public:
  ENGINE_COMPONENT(Tag)
};

// Writes what it is told into the recorders' journal, so the order against their messages shows.
struct JournalWatch : ComponentWatch {
  explicit JournalWatch(Journal& j) : journal(j) {}
  void Attached(const Component& c) override {
    journal.push_back("attached " + c.name() + " " + std::string(c.TypeName()));
  }
  void Started(const Script& s) override { journal.push_back("started " + s.name()); }
  Journal& journal;
};

TEST(ComponentWatch, ToldOfEachAttachBeforeAwakeAndOfEachStartBeforeItRuns) {
  Journal j;
  HeadlessWorld world;
  JournalWatch watch(j);
  world.Build([&] {
    GameObject& a = world.Create("A");
    AddRecorder(a, j);
    a.AddComponent<Tag>();
  });
  EXPECT_EQ(j, (Journal{"attached A Recorder", "attached A Tag", "A.Awake", "A.OnEnable"}));
  j.clear();
  world.StepFrames(2);
  EXPECT_EQ(j, (Journal{"started A", "A.Start", "A.Update", "A.LateUpdate", "A.FixedUpdate", "A.Update",
                        "A.LateUpdate"}));
}

TEST(ComponentWatch, NotToldOfAStartThatDoesNotCome) {
  Journal j;
  HeadlessWorld world;
  JournalWatch watch(j);
  GameObject& disabled = world.Create("Disabled");
  AddRecorder(disabled, j).set_enabled(false);
  GameObject& destroyed = world.Create("Destroyed");
  AddRecorder(destroyed, j);
  Object::Destroy(destroyed);
  world.StepFrames(2);
  for (const std::string& line : j) EXPECT_NE(line.rfind("started", 0), 0u) << line;
  j.clear();
  disabled.GetComponent<testing::Recorder>()->set_enabled(true);
  world.Step();
  EXPECT_EQ(j.at(1), "started Disabled");  // after its OnEnable, once enabled
}

TEST(ComponentWatch, AnInnerWatchHandsBackToTheOuterWhenItGoes) {
  Journal outer;
  Journal inner;
  HeadlessWorld world;
  JournalWatch outerWatch(outer);
  {
    JournalWatch innerWatch(inner);
    world.Create("First").AddComponent<testing::Recorder>();
  }
  world.Create("Second").AddComponent<testing::Recorder>();
  EXPECT_EQ(inner, (Journal{"attached First Recorder"}));
  EXPECT_EQ(outer, (Journal{"attached Second Recorder"}));
}

}  // namespace
}  // namespace engine
