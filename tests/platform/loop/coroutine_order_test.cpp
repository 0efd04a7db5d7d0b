// Coroutines: the order routines resume in, and when a pass stops them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/loop/time.h"
#include "platform/testing/headless_world.h"

namespace engine {
namespace {

using testing::HeadlessWorld;
using Journal = std::vector<std::string>;

// The tests start named routines on Waiter scripts, step a headless world and compare a journal of
// "name@frame" lines. A routine runs inside StartCoroutine up to its first wait; after that a
// frame resumes it in one of three kinds of pass: the fixed steps, then the pass for frame and
// time waits, then the end of the frame. Step writes the journal and calls onStep, through which a
// test can act in the middle of a pass. The count of running routines shows what is still waiting
// afterwards.
class Waiter : public Script {
 public:
  Journal* j = nullptr;
  std::function<void()> onStep;  // called when a routine of this script resumes
  void Note(const std::string& s) { j->push_back(s + "@" + std::to_string(Time::frameCount())); }

  // The name is taken by value because it is read after the wait, when the caller's string may be
  // gone; a coroutine keeps its by-value parameters in its own frame.
  Coroutine Seconds(std::string name, float s) {
    co_await WaitForSeconds{s};
    Step(name);
  }
  Coroutine Realtime(std::string name, float s) {
    co_await WaitForSecondsRealtime{s};
    Step(name);
  }
  Coroutine Frames(std::string name, int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame{};
      Step(name);
    }
  }
  Coroutine EndOfFrames(std::string name, int n) {
    for (int i = 0; i < n; ++i) {
      co_await WaitForEndOfFrame{};
      Step(name);
    }
  }
  Coroutine FixedSteps(std::string name, int n) {
    for (int i = 0; i < n; ++i) {
      co_await WaitForFixedUpdate{};
      Step(name);
    }
  }
  // Each inner routine is awaited, so the outer one goes on only when the inner has finished, in
  // the same pass that finished it.
  Coroutine Nested(std::string name) {
    Step(name + " outer");
    co_await Inner(name);
    Step(name + " outer again");
    co_await WaitForEndOfFrame{};
    Step(name + " outer end");
  }
  Coroutine Inner(std::string name) {
    co_await WaitForSeconds{0.03f};
    Step(name + " inner seconds");
    co_await WaitForFixedUpdate{};
    Step(name + " inner fixed");
    co_await Innermost(name);
  }
  Coroutine Innermost(std::string name) {
    co_await NextFrame{};
    Step(name + " innermost");
  }

 private:
  // The line is written first so that onStep can tell from the journal's last entry which routine
  // has just resumed.
  void Step(const std::string& name) {
    Note(name);
    if (onStep) onStep();
  }
};

struct Fixture {
  // Declared before the world, so it is destroyed after it and the scripts' pointers to it hold
  // until they are gone.
  Journal j;
  HeadlessWorld world;
  Waiter& Make(const std::string& name, GameObject* parent = nullptr) {
    auto& w = world.Create(name, parent).AddComponent<Waiter>();
    w.j = &j;
    return w;
  }
  std::size_t running() { return world.engine().runningCoroutines(); }
};

TEST(CoroutineOrder, DueRoutinesResumeInStartOrderWhateverTheyWaitFor) {
  Fixture f;
  auto& a = f.Make("A");
  f.world.Step();
  a.StartCoroutine(a.Seconds("long seconds", 0.05f));  // due in frame 4
  a.StartCoroutine(a.Frames("frames", 5));
  a.StartCoroutine(a.Seconds("short seconds", 0.02f));  // due in frame 3
  a.StartCoroutine(a.Realtime("realtime", 0.05f));
  a.StartCoroutine(a.Seconds("zero", 0.0f));
  // A wait that is already over still gives up the rest of the current frame: zero and negative
  // both resume in frame 2.
  a.StartCoroutine(a.Seconds("negative", -1.0f));
  f.world.StepFrames(5);
  // In frame 4 three routines are due, and they resume as they were started: long seconds, frames,
  // realtime.
  EXPECT_EQ(f.j, (Journal{"frames@2", "zero@2", "negative@2", "frames@3", "short seconds@3", "long seconds@4",
                          "frames@4", "realtime@4", "frames@5", "frames@6"}));
  EXPECT_EQ(f.running(), 0u);
}

TEST(CoroutineOrder, PassesTakeOnlyTheirOwnWaitsAndNestedWaitsResumeInPlace) {
  Fixture f;
  auto& a = f.Make("A");
  f.world.Step();
  a.StartCoroutine(a.Nested("n"));
  a.StartCoroutine(a.EndOfFrames("end", 1));
  a.StartCoroutine(a.FixedSteps("fixed", 2));
  f.world.StepFrames(5, 0.025f);  // frame 2 has two fixed steps, later frames one
  // At 0.025 seconds a step, the 0.03 wait ends in frame 3, when 0.05 have passed. That frame's
  // fixed step is already over, so the fixed wait ends in frame 4, and the frame wait begun there
  // ends in frame 5. The outer routine then goes on at once and still catches the end of frame 5.
  EXPECT_EQ(f.j, (Journal{"n outer@1", "fixed@2", "fixed@2", "end@2", "n inner seconds@3", "n inner fixed@4",
                          "n innermost@5", "n outer again@5", "n outer end@5"}));
}

TEST(CoroutineOrder, ARoutineStartedDuringAPassIsNotResumedByIt) {
  Fixture f;
  auto& a = f.Make("A");
  f.world.Step();
  bool started = false;
  a.onStep = [&] {
    // Only the first step starts the late routines; without the flag their own steps would start
    // more.
    if (started) return;
    started = true;
    a.StartCoroutine(a.EndOfFrames("late end", 1));
    a.StartCoroutine(a.FixedSteps("late fixed", 1));
  };
  a.StartCoroutine(a.EndOfFrames("end", 2));
  f.world.StepFrames(2, 0.025f);
  // The hook refers to a local that goes out of scope before the world does, so it is taken off
  // first.
  a.onStep = nullptr;
  // The late end-of-frame routine started in frame 2's end pass and waits for frame 3's.
  EXPECT_EQ(f.j, (Journal{"end@2", "late fixed@3", "end@3", "late end@3"}));
}

TEST(CoroutineOrder, StoppedRoutinesStayStopped) {
  Fixture f;
  auto& a = f.Make("A");
  f.world.Step();
  // The hook reads both ids by reference when it runs in frame 2, after they have been filled in
  // below.
  CoroutineId later = 0;
  CoroutineId self = 0;
  a.onStep = [&] {
    if (f.j.back() == "first@2") a.StopCoroutine(later);  // due in this pass, after it
    if (f.j.back() == "self@2") a.StopCoroutine(self);
  };
  a.StartCoroutine(a.Frames("first", 1));
  self = a.StartCoroutine(a.Frames("self", 3));
  later = a.StartCoroutine(a.Frames("later", 3));
  const CoroutineId far = a.StartCoroutine(a.Seconds("far", 100.0f));
  f.world.StepFrames(3);
  EXPECT_EQ(f.j, (Journal{"first@2", "self@2"}));
  EXPECT_EQ(f.running(), 1u);
  a.StopCoroutine(far);
  a.StopCoroutine(far);
  EXPECT_EQ(f.running(), 0u);
}

TEST(CoroutineOrder, WaitsThatNeverEndKeepTheRoutineUntilItsOwnerStops) {
  Fixture f;
  auto& a = f.Make("A");
  f.world.Step();
  a.StartCoroutine(a.Seconds("nan", std::numeric_limits<float>::quiet_NaN()));
  a.StartCoroutine(a.Seconds("infinite", std::numeric_limits<float>::infinity()));
  a.StartCoroutine(a.Realtime("nan realtime", std::numeric_limits<float>::quiet_NaN()));
  a.StartCoroutine(a.Seconds("soon", 0.01f));
  f.world.StepFrames(30);
  EXPECT_EQ(f.j, (Journal{"soon@2"}));
  EXPECT_EQ(f.running(), 3u);
  a.gameObject().SetActive(false);
  EXPECT_EQ(f.running(), 0u);
}

// Deactivating, reparenting under an inactive object or destroying an owner stops its routines,
// those not due as well; reactivating does not bring them back.
TEST(CoroutineOrder, AnOwnerLeavingTheActiveHierarchyStopsItsRoutines) {
  // Lines of one frame follow its passes: fixed, then frame and time waits in start order, then
  // the end of the frame.
  const Journal kDestroyed = {"fixed@3", "keep@3", "frames@3", "seconds@3", "end@3", "keep@4"};
  struct Case {
    const char* name;
    std::function<void(Fixture&, Waiter& owner, GameObject& hidden)> act;
    Journal expected = {"keep@3", "keep@4"};
  };
  const Case cases[] = {
      {"deactivate and reactivate",
       [](Fixture&, Waiter& o, GameObject&) {
         // The object is active again before the next pass runs, so a check of its state at that
         // time would miss that it had been inactive.
         o.gameObject().SetActive(false);
         o.gameObject().SetActive(true);
       }},
      {"deactivate the parent",
       [](Fixture&, Waiter& o, GameObject&) { o.transform().parentPtr()->gameObject().SetActive(false); }},
      {"move under an inactive object and back",
       [](Fixture&, Waiter& o, GameObject& hidden) {
         // Read before the move, since SetParent changes what parentPtr returns.
         Transform* parent = o.transform().parentPtr();
         o.transform().SetParent(&hidden.transform());
         o.transform().SetParent(parent);
       }},
      // Destroying takes effect at the end of the frame: the frame's passes still resume them.
      {"destroy the script", [](Fixture&, Waiter& o, GameObject&) { Object::Destroy(&o); }, kDestroyed},
      {"destroy the object", [](Fixture&, Waiter& o, GameObject&) { Object::Destroy(&o.gameObject()); },
       kDestroyed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    auto& hidden = f.world.Create("Hidden");
    hidden.SetActive(false);
    auto& keep = f.Make("Keep");
    auto& parent = f.world.Create("Parent");
    auto& owner = f.Make("Owner", &parent);
    f.world.Step();
    keep.StartCoroutine(keep.Frames("keep", 3));
    owner.StartCoroutine(owner.Frames("frames", 3));
    owner.StartCoroutine(owner.Seconds("seconds", 0.03f));
    owner.StartCoroutine(owner.EndOfFrames("end", 3));
    owner.StartCoroutine(owner.FixedSteps("fixed", 3));
    owner.StartCoroutine(owner.Seconds("far", 100.0f));
    f.world.Step();
    // Dropping the lines of frame 2 leaves only what happens after the action; "keep" has two of
    // its three frames still to come.
    f.j.clear();
    c.act(f, owner, hidden);
    f.world.StepFrames(3);
    EXPECT_EQ(f.j, c.expected);
    EXPECT_EQ(f.running(), 0u);
  }
}

// An earlier routine of a pass acts on the owner of a later one due in the same pass.
TEST(CoroutineOrder, AnEarlierRoutineOfThePassStopsALaterOneAtItsTurn) {
  struct Case {
    const char* name;
    std::function<void(Waiter& owner, GameObject& hidden)> act;
    Journal expected;
    // Routines left after frame 3: 1 is the 100 second wait, since "later" has finished its two
    // frames by then.
    std::size_t running;
  };
  const Case cases[] = {
      {"deactivate", [](Waiter& o, GameObject&) { o.gameObject().SetActive(false); }, {"first@2"}, 0},
      {"deactivate and reactivate",
       [](Waiter& o, GameObject&) {
         o.gameObject().SetActive(false);
         o.gameObject().SetActive(true);
       },
       {"first@2"},
       0},
      {"move under an inactive object",
       [](Waiter& o, GameObject& h) { o.transform().SetParent(&h.transform()); },
       {"first@2"},
       0},
      {"move to another active parent",
       [](Waiter& o, GameObject&) { o.transform().SetParent(nullptr); },
       {"first@2", "later@2", "later@3"},
       1},
      {"disable the script",
       [](Waiter& o, GameObject&) { o.set_enabled(false); },
       {"first@2", "later@2", "later@3"},
       1},
      {"destroy the script", [](Waiter& o, GameObject&) { Object::Destroy(&o); }, {"first@2", "later@2"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    auto& hidden = f.world.Create("Hidden");
    hidden.SetActive(false);
    auto& first = f.Make("First");
    auto& parent = f.world.Create("Parent");
    auto& owner = f.Make("Owner", &parent);
    f.world.Step();
    // First's routine was started before the owner's, so its step in frame 2 comes ahead of
    // "later" in the same pass and the action meets a routine whose turn is still to come.
    first.onStep = [&] { c.act(owner, hidden); };
    first.StartCoroutine(first.Frames("first", 1));
    owner.StartCoroutine(owner.Frames("later", 2));
    owner.StartCoroutine(owner.Seconds("far", 100.0f));
    f.world.StepFrames(2);
    EXPECT_EQ(f.j, c.expected);
    EXPECT_EQ(f.running(), c.running);
  }
}

}  // namespace
}  // namespace engine
