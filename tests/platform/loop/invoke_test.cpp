// Timed invocation by method name and by member pointer.
#include <gtest/gtest.h>

#include "platform/loop/time.h"
#include "platform/testing/headless_world.h"
#include "tests/support/recorder.h"

namespace engine {
namespace {

using testing::AddRecorder;
using testing::HeadlessWorld;
using testing::Journal;
using testing::Recorder;

// Records the scaled time of every call.
class Clocked : public Script {
 public:
  ENGINE_COMPONENT(Clocked)
  std::vector<std::string>* journal = nullptr;
  void A() { journal->push_back("A@" + Stamp()); }
  void B() { journal->push_back("B@" + Stamp()); }
  void NotInTable() { journal->push_back("NotInTable"); }
  void Again() {
    journal->push_back("Again@" + Stamp());
    Invoke("Again", 0);
  }
  static std::string Stamp() { return std::to_string(Time::frameCount()); }
  static const MethodTable& Table() {
    static const MethodTable t =
        MethodTable::Of<Clocked>().Add("A", &Clocked::A).Add("B", &Clocked::B).Add("Again", &Clocked::Again);
    return t;
  }
  const MethodTable& Methods() const override { return Table(); }
};

Clocked& AddClocked(HeadlessWorld& world, Journal& j) {
  auto& c = world.Create("C").AddComponent<Clocked>();
  c.journal = &j;
  return c;
}

TEST(Invoke, RunsInDueOrderFirstInFirstOutOnTiesAndNeverMerges) {
  Journal j;
  HeadlessWorld world;
  Clocked& c = AddClocked(world, j);
  c.Invoke("B", 0.05f);  // frame 3 at 60 fps
  c.Invoke("A", 0.05f);
  c.Invoke("A", 0.01f);  // frame 1
  c.Invoke("A", 0.01f);  // not merged with the one before
  world.StepFrames(4);
  EXPECT_EQ(j, (Journal{"A@1", "A@1", "B@3", "A@3"}));
}

TEST(Invoke, ACallSchedulingItselfAtDelayZeroRunsOncePerFrame) {
  Journal j;
  HeadlessWorld world;
  AddClocked(world, j).Invoke("Again", 0);
  world.StepFrames(3);
  EXPECT_EQ(j, (Journal{"Again@1", "Again@2", "Again@3"}));
}

TEST(Invoke, RepeatingCancelAndUnknownNames) {
  Journal j;
  HeadlessWorld world;
  Clocked& c = AddClocked(world, j);
  c.InvokeRepeating("A", 0.0f, 0.03f);  // due at 0, 0.03, 0.06: frames 1, 2 and 4 at 60 fps
  world.StepFrames(5);
  EXPECT_TRUE(c.IsInvoking("A"));
  c.CancelInvoke();
  EXPECT_FALSE(c.IsInvoking());
  world.StepFrames(4);
  EXPECT_EQ(j, (Journal{"A@1", "A@2", "A@4"}));

  c.Invoke("Missing", 1);
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Missing couldn't be called"));
  EXPECT_FALSE(c.IsInvoking());
  c.InvokeRepeating("A", 0, 0);
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, "period"));
}

TEST(Invoke, ScaledTimeDropsOnDestroyAndHoldsWhileInactive) {
  Journal j;
  HeadlessWorld world;
  Clocked& gone = AddClocked(world, j);
  gone.Invoke("A", 0.01f);
  Object::Destroy(gone.gameObject());

  Clocked& held = AddClocked(world, j);
  held.Invoke("B", 0.01f);
  held.gameObject().SetActive(false);
  Time::set_timeScale(0.5f);
  world.StepFrames(3);
  EXPECT_TRUE(j.empty());
  held.gameObject().SetActive(true);
  world.Step();
  EXPECT_EQ(j, (Journal{"B@4"}));
  EXPECT_EQ(world.engine().pendingInvocations(), 0u);
}

// A member pointer finds its entry through the table once, at the call: the same queue, the same
// order and the same cancel as by name.
TEST(Invoke, ByMemberPointerSchedulesTheTablesEntry) {
  Journal j;
  HeadlessWorld world;
  Clocked& c = AddClocked(world, j);
  c.Invoke(&Clocked::B, 0.05f);
  c.Invoke("A", 0.05f);
  c.InvokeRepeating(&Clocked::A, 0.01f, 1.0f);
  EXPECT_TRUE(c.IsInvoking(&Clocked::B));
  EXPECT_TRUE(c.IsInvoking("B"));
  world.StepFrames(4);
  EXPECT_EQ(j, (Journal{"A@1", "B@3", "A@3"}));
  c.CancelInvoke(&Clocked::A);
  EXPECT_FALSE(c.IsInvoking());

  c.Invoke(&Clocked::NotInTable, 0);
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, "a method of Clocked that is not in its method table"));
  c.InvokeRepeating(&Clocked::A, 0, 0);
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, "InvokeRepeating Clocked.A: the repeat period"));
  EXPECT_FALSE(c.IsInvoking());
  world.StepFrames(2);
  EXPECT_EQ(j.size(), 3u);
}

}  // namespace
}  // namespace engine
