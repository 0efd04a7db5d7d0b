// Timed invocation by method name and by member pointer.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/loop/invoke_queue.h"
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

// The queues' version is a key for what IsInvoking answers: whatever happens to the calls, an
// answer that changed comes with a moved version, in the frame or inside a fired call; and a
// frame with nothing due leaves it, so that a kept answer holds in a quiet frame.
TEST(Invoke, TheVersionMovesWheneverAnAnswerCanChange) {
  Journal j;
  HeadlessWorld world;
  Clocked& c = AddClocked(world, j);
  Clocked& other = AddClocked(world, j);
  struct Seen {
    std::uint64_t version;
    bool a, b, any, otherAny;
  };
  const auto see = [&] {
    return Seen{detail::InvokesVersion(), c.IsInvoking("A"), c.IsInvoking("B"), c.IsInvoking(),
                other.IsInvoking()};
  };
  const auto same = [](const Seen& x, const Seen& y) {
    return x.a == y.a && x.b == y.b && x.any == y.any && x.otherAny == y.otherAny;
  };
  struct Case {
    const char* event;
    std::function<void()> apply;
    bool quiet;  // the version must stay
  };
  const Case cases[] = {
      {"a frame with nothing pending", [&] { world.Step(); }, true},
      {"a call scheduled", [&] { c.Invoke("A", 0.05f); }, false},
      {"a frame before it is due", [&] { world.Step(); }, true},
      {"a cancel that matches nothing", [&] { c.CancelInvoke("B"); }, true},
      {"another's call scheduled", [&] { other.Invoke("A", 1.0f); }, false},
      {"the call fired", [&] { world.StepFrames(3); }, false},
      {"a repeating call scheduled", [&] { c.InvokeRepeating("B", 0.0f, 0.02f); }, false},
      {"it fires", [&] { world.StepFrames(2); }, false},
      {"cancelled by name", [&] { c.CancelInvoke("B"); }, false},
      {"a call held on an inactive object",
       [&] {
         c.Invoke("A", 0.0f);
         c.gameObject().SetActive(false);
         world.StepFrames(2);
       },
       false},
      {"cancelled while held", [&] { c.CancelInvoke(); }, false},
      {"held, then fired once active",
       [&] {
         c.Invoke("A", 0.0f);
         world.StepFrames(2);
         c.gameObject().SetActive(true);
         world.Step();
       },
       false},
      {"another's call cancelled", [&] { other.CancelInvoke(); }, false},
  };
  for (const Case& e : cases) {
    SCOPED_TRACE(e.event);
    const Seen before = see();
    e.apply();
    const Seen after = see();
    if (e.quiet) {
      EXPECT_EQ(after.version, before.version);
    }
    if (!same(before, after)) {
      EXPECT_NE(after.version, before.version);
    }
  }
  EXPECT_EQ(j, (Journal{"A@4", "B@6", "B@7", "A@12"}));
}

// Inside a fired call, the call itself is no longer pending, and the version has moved with that.
class Asker : public Script {
 public:
  ENGINE_COMPONENT(Asker)
  std::uint64_t version = 0;
  bool pending = true;
  void Ask() {
    version = detail::InvokesVersion();
    pending = IsInvoking("Ask");
  }
  static const MethodTable& Table() {
    static const MethodTable t = MethodTable::Of<Asker>().Add("Ask", &Asker::Ask);
    return t;
  }
  const MethodTable& Methods() const override { return Table(); }
};

TEST(Invoke, AFiredCallSeesTheVersionMovedWithItsOwnAnswer) {
  HeadlessWorld world;
  auto& asker = world.Create("Asker").AddComponent<Asker>();
  asker.Invoke("Ask", 0.0f);
  ASSERT_TRUE(asker.IsInvoking("Ask"));
  const std::uint64_t before = detail::InvokesVersion();
  world.Step();
  EXPECT_FALSE(asker.pending);
  EXPECT_NE(asker.version, before);
}

}  // namespace
}  // namespace engine
