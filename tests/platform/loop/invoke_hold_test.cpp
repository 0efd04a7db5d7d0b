// Timed calls held while their object is inactive: when they fire again, and in what order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/loop/time.h"
#include "platform/testing/headless_world.h"

namespace engine {
namespace {

using testing::HeadlessWorld;
using Journal = std::vector<std::string>;

// Timed calls are scheduled by method name on scripts whose objects are then made inactive, and
// the journal shows the frame in which a call fires. A call that falls due on an inactive object
// stays pending; a pass handles these held calls first, in due order, and the newly due ones after
// them. The tests wake, move, cancel or destroy the owner and compare the journal and the pending
// count.
class Caller : public Script {
 public:
  ENGINE_COMPONENT(Caller)
  Journal* j = nullptr;
  std::function<void()> onCall;
  void Call() {
    j->push_back(name() + "@" + std::to_string(Time::frameCount()));
    if (onCall) onCall();
  }
  // Invoke and CancelInvoke are given the method only as the text "Call", which this table ties to
  // the member function; it is static so that the returned reference stays valid.
  static const MethodTable& Table() {
    static const MethodTable t = MethodTable::Of<Caller>().Add("Call", &Caller::Call);
    return t;
  }
  const MethodTable& Methods() const override { return Table(); }
};

struct Fixture {
  Journal j;
  HeadlessWorld world;
  Caller& Make(const std::string& name) {
    auto& c = world.Create(name).AddComponent<Caller>();
    c.j = &j;
    return c;
  }
  std::size_t pending() { return world.engine().pendingInvocations(); }
};

TEST(InvokeHold, HeldCallsFireInDueOrderBeforeNewlyDueOnesOnceActiveAgain) {
  Fixture f;
  auto& a = f.Make("A");
  auto& b = f.Make("B");
  auto& c = f.Make("C");
  // B is due at 0.01 and A at 0.02, but A is woken first below, so the expected B, A shows that
  // due time decides and not the order of waking.
  b.Invoke("Call", 0.01f);
  a.Invoke("Call", 0.02f);
  a.gameObject().SetActive(false);
  b.gameObject().SetActive(false);
  f.world.StepFrames(3);
  EXPECT_TRUE(f.j.empty());
  EXPECT_EQ(f.pending(), 2u);
  c.Invoke("Call", 0.0f);
  a.gameObject().SetActive(true);
  b.gameObject().SetActive(true);
  f.world.StepFrames(2);
  EXPECT_EQ(f.j, (Journal{"B@4", "A@4", "C@4"}));
  EXPECT_EQ(f.pending(), 0u);
}

TEST(InvokeHold, CallsOfAPassActOnTheHeldOnesAtTheirTurn) {
  Fixture f;
  auto& first = f.Make("First");
  auto& second = f.Make("Second");
  auto& third = f.Make("Third");
  first.Invoke("Call", 0.01f);
  second.Invoke("Call", 0.01f);
  third.Invoke("Call", 0.01f);
  // Third stays active, so its call fires in frame 1 while the other two are held.
  first.gameObject().SetActive(false);
  second.gameObject().SetActive(false);
  f.world.Step();  // all held
  // The first held call wakes the second (same pass) and puts the third to sleep.
  first.onCall = [&] {
    second.gameObject().SetActive(true);
    third.gameObject().SetActive(false);
  };
  first.gameObject().SetActive(true);
  f.world.Step();
  // Second is woken by First's call before its own turn in the pass, so both fire in frame 2.
  EXPECT_EQ(f.j, (Journal{"Third@1", "First@2", "Second@2"}));
  EXPECT_EQ(f.pending(), 0u);
}

TEST(InvokeHold, ACallWokenByALaterDueCallWaitsForTheNextFrame) {
  Fixture f;
  auto& held = f.Make("Held");
  auto& waker = f.Make("Waker");
  held.Invoke("Call", 0.01f);
  held.gameObject().SetActive(false);
  f.world.Step();
  // Waker's call is newly due in frame 2 and runs when the turn of the held calls is already over,
  // so Held fires in frame 3.
  waker.onCall = [&] { held.gameObject().SetActive(true); };
  waker.Invoke("Call", 0.0f);
  f.world.StepFrames(2);
  EXPECT_EQ(f.j, (Journal{"Waker@2", "Held@3"}));
}

TEST(InvokeHold, HeldCallsFollowTheirObjectWhereverItGoes) {
  struct Case {
    const char* name;
    std::function<void(Fixture&, Caller& held, GameObject& hidden)> wake;
    Journal expected;
    std::size_t pending;
  };
  const Case cases[] = {
      {"moved out from under an inactive parent",
       [](Fixture&, Caller& h, GameObject&) { h.transform().SetParent(nullptr); },
       {"Held@3"},
       1},
      {"parent activated", [](Fixture&, Caller&, GameObject& p) { p.SetActive(true); }, {"Held@3"}, 1},
      {"cancelled", [](Fixture&, Caller& h, GameObject&) { h.CancelInvoke("Call"); }, {}, 0},
      {"destroyed", [](Fixture&, Caller& h, GameObject&) { Object::Destroy(&h.gameObject()); }, {}, 0},
      {"destroyed while held", [](Fixture&, Caller& h, GameObject&) { Object::Destroy(&h); }, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    auto& parent = f.world.Create("Parent");
    auto& held = f.Make("Held");
    held.transform().SetParent(&parent.transform());
    held.InvokeRepeating("Call", 0.01f, 1.0f);
    // Inactive before the first step, so the call due at 0.01 is held and its repeating has not
    // begun.
    parent.SetActive(false);
    f.world.StepFrames(2);
    EXPECT_EQ(f.pending(), 1u);
    c.wake(f, held, parent);
    f.world.StepFrames(2);
    EXPECT_EQ(f.j, c.expected);
    EXPECT_EQ(f.pending(), c.pending) << "a repeating call is due again a second after it fired";
  }
}

}  // namespace
}  // namespace engine
