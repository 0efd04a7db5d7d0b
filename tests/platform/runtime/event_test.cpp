/*
 * Tests Event, a list of handlers that Raise calls in the order they were added, along with the
 * EventSubscription that removes its handler when it goes. Most handlers append a tagged line to
 * one shared vector, so a test adds handlers, raises, and compares that vector to see who ran, in
 * what order and with which value. The fixture empties the vector before each of its tests and
 * supplies a fresh event with two listeners. Static assertions cover which target and method pairs
 * Add accepts at compile time, and a final test changes one event from several threads.
 */
#include "platform/runtime/event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Has no lock, so only handlers raised on the test's own thread may write here; the threaded test
// counts through an atomic instead.
std::vector<std::string> calls;

// The recorded text shows both the object and the method that ran: on a listener named a,
// OnValue(1) gives "a:1" and OnOther(1) gives "a/other:1".
struct Listener {
  std::string name;
  void OnValue(int value) { calls.push_back(name + ":" + std::to_string(value)); }
  void OnOther(int value) { calls.push_back(name + "/other:" + std::to_string(value)); }
  void OnConst(int value) const { calls.push_back(name + "/const:" + std::to_string(value)); }
  void OnText(const std::string& text) { calls.push_back(name + ":" + text); }
  // Only its type matters, for the compile-time check that a method with two parameters does not
  // fit Event<int>.
  void OnTwo(int, float) {}
};

// The prefix tells whether a handler added as &Base::OnValue went through virtual dispatch to the
// override.
struct Base {
  virtual ~Base() = default;
  virtual void OnValue(int value) { calls.push_back("base:" + std::to_string(value)); }
};
struct Derived : Base {
  void OnValue(int value) override { calls.push_back("derived:" + std::to_string(value)); }
};

void FreeHandler(int value) { calls.push_back("free:" + std::to_string(value)); }

class EventTest : public ::testing::Test {
 protected:
  // The vector outlives each fixture, so lines from an earlier test would otherwise show up in the
  // next one's expectations.
  void SetUp() override { calls.clear(); }
  Event<int> event;
  Listener a{"a"}, b{"b"};
};

// True when Add(target, method) is a valid call. An unfit pair must be turned away by Add's
// signature or constraints; an error inside Add's body would break the build instead of making
// this false.
template <typename E, typename T, typename M>
concept CanAdd = requires(E& e, T* target, M method) {
  e.Add(target, method);
};
static_assert(CanAdd<Event<int>, Listener, decltype(&Listener::OnValue)>);
static_assert(!CanAdd<Event<int>, Listener, decltype(&Listener::OnTwo)>);  // another event type's handler
// An int does not convert to a std::string, so the handler could not take the event's argument.
static_assert(!CanAdd<Event<int>, Listener, decltype(&Listener::OnText)>);
static_assert(!CanAdd<Event<int>, const Listener, decltype(&Listener::OnValue)>);  // non-const on const
static_assert(CanAdd<Event<int>, const Listener, decltype(&Listener::OnConst)>);

TEST_F(EventTest, RaiseCallsHandlersInOrderOfAdditionWithDuplicates) {
  event.Add(&a, &Listener::OnValue);
  event.Add(&FreeHandler);
  event.Add(&b, &Listener::OnValue);
  event.Add(&a, &Listener::OnValue);
  event.Raise(1);
  EXPECT_THAT(calls, ElementsAre("a:1", "free:1", "b:1", "a:1"));
  // Equal entries count separately: the two for a, one for b and the free function make 4.
  EXPECT_EQ(event.Count(), 4);
}

TEST_F(EventTest, NullTargetsAndFunctionsAreIgnored) {
  // The casts give each null pointer the type that selects the member or the free function form of
  // Add.
  event.Add(static_cast<Listener*>(nullptr), &Listener::OnValue);
  event.Add(&a, static_cast<void (Listener::*)(int)>(nullptr));
  event.Add(static_cast<void (*)(int)>(nullptr));
  EXPECT_EQ(event.Count(), 0);
  event.Raise(3);  // an empty event raises nothing
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(EventTest, RemoveTakesOutTheLastEqualEntry) {
  event.Add(&a, &Listener::OnValue);
  event.Add(&b, &Listener::OnValue);
  event.Add(&a, &Listener::OnValue);
  // The entries are a, b, a. Taking out the last a leaves a, b; taking out the first would leave
  // b, a and reverse the expected calls.
  event.Remove(&a, &Listener::OnValue);
  event.Raise(1);
  EXPECT_THAT(calls, ElementsAre("a:1", "b:1"));  // the first a stays in front of b
}

TEST_F(EventTest, RemoveWithoutAnEqualEntryDoesNothing) {
  event.Add(&a, &Listener::OnValue);
  event.Add(&FreeHandler);
  event.Remove(&b, &Listener::OnValue);  // same method, other target
  event.Remove(&a, &Listener::OnOther);  // same target, other method
  event.Remove(&a, &Listener::OnConst);  // same target, other (const) method
  event.Remove(static_cast<Listener*>(nullptr), &Listener::OnValue);
  EXPECT_EQ(event.Count(), 2);
  event.Remove(&FreeHandler);
  // The first call took out the only entry for FreeHandler, so this one finds nothing and must
  // leave a's entry alone.
  event.Remove(&FreeHandler);
  event.Remove(&a, &Listener::OnValue);
  EXPECT_EQ(event.Count(), 0);
}

TEST_F(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
  // A handler that edits the event while it is being raised: it adds a listener, removes one that
  // is still waiting for its turn, and removes itself.
  struct Changer {
    Event<int>* event;
    Listener* late;
    Listener* removed;
    void OnValue(int) {
      event->Add(late, &Listener::OnValue);
      event->Remove(removed, &Listener::OnValue);
      event->Remove(this, &Changer::OnValue);
    }
  };
  Listener late{"late"};
  Changer changer{&event, &late, &b};
  event.Add(&changer, &Changer::OnValue);
  event.Add(&b, &Listener::OnValue);
  event.Raise(1);
  EXPECT_THAT(calls, ElementsAre("b:1"));  // b removed by the first handler, still called this time
  calls.clear();
  event.Raise(2);
  // After the first raise only late is left, since changer and b were both removed during it.
  EXPECT_THAT(calls, ElementsAre("late:2"));
}

TEST_F(EventTest, AThrowingHandlerStopsTheRaiseAndPropagates) {
  struct Thrower {
    void OnValue(int) { throw std::runtime_error("handler failed"); }
  } thrower;
  event.Add(&a, &Listener::OnValue);
  event.Add(&thrower, &Thrower::OnValue);
  event.Add(&b, &Listener::OnValue);
  EXPECT_THROW(event.Raise(5), std::runtime_error);
  // The handler before the throwing one has run, the one after it has not.
  EXPECT_THAT(calls, ElementsAre("a:5"));
  EXPECT_EQ(event.Count(), 3);  // the list itself is unchanged
}

TEST_F(EventTest, ConstMethodsAndBaseClassMethods) {
  const Listener constant{"c"};
  event.Add(&constant, &Listener::OnConst);
  Derived derived;
  // The target is a Derived* while the method belongs to Base, so Add has to accept a method
  // inherited from a base class.
  event.Add(&derived, &Base::OnValue);  // virtual: calls the override
  event.Raise(7);
  EXPECT_THAT(calls, ElementsAre("c/const:7", "derived:7"));
  Base* asBase = &derived;
  event.Remove(asBase, &Base::OnValue);  // the same object through its base names the same handler
  event.Remove(&constant, &Listener::OnConst);
  EXPECT_EQ(event.Count(), 0);
}

TEST_F(EventTest, ReferenceArgumentsReachEveryHandler) {
  Event<const std::string&> named;
  named.Add(&a, &Listener::OnText);
  named.Add(&b, &Listener::OnText);
  // The literal becomes a temporary std::string that lives until Raise returns, so a handler that
  // needs the text later has to copy it, as OnText does.
  named.Raise("ButtonPressed");
  EXPECT_THAT(calls, ElementsAre("a:ButtonPressed", "b:ButtonPressed"));
  named.Clear();
  EXPECT_EQ(named.Count(), 0);
}

TEST_F(EventTest, SubscriptionRemovesItsHandlerWhenItGoes) {
  {
    EventSubscription subscription = event.Subscribe(&a, &Listener::OnValue);
    EXPECT_TRUE(subscription.Connected());
    event.Raise(1);
    // The move hands the entry over without removing or adding it, so the count stays 1 and the
    // end of the scope removes it once, through moved.
    EventSubscription moved = std::move(subscription);
    EXPECT_FALSE(
        subscription.Connected());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_EQ(event.Count(), 1);
  }
  EXPECT_EQ(event.Count(), 0);

  EventSubscription free = event.Subscribe(&FreeHandler);
  EventSubscription member = event.Subscribe(&b, &Listener::OnValue);
  // Assigning over member removes b's handler, so Raise(2) reaches FreeHandler and then a, and
  // never b.
  member = event.Subscribe(&a, &Listener::OnValue);  // the replaced subscription disconnects
  event.Raise(2);
  EXPECT_THAT(calls, ElementsAre("a:1", "free:2", "a:2"));
  free.Disconnect();
  // A repeated Disconnect does nothing; the remaining entry is the one held by member.
  free.Disconnect();
  EXPECT_EQ(event.Count(), 1);
  EXPECT_FALSE(EventSubscription().Connected());
  EXPECT_FALSE(event.Subscribe(static_cast<Listener*>(nullptr), &Listener::OnValue).Connected());
}

TEST(EventThreadTest, ConcurrentAddRemoveAndRaiseLoseNoChange) {
  struct Counter {
    std::atomic<int>* total;
    void OnValue(int value) { total->fetch_add(value); }
  };
  constexpr int kThreads = 4, kPerThread = 300;
  std::atomic<int> total{0};
  // Each Counter is a separate object with its own address, so the 4 * 300 = 1200 handlers are all
  // different entries and a removal can match only its own.
  std::vector<std::unique_ptr<Counter>> counters;
  for (int i = 0; i < kThreads * kPerThread; ++i)
    counters.push_back(std::make_unique<Counter>(Counter{&total}));

  Event<int> event;
  std::atomic<bool> adding{true};
  std::thread raiser([&] {
    while (adding.load()) event.Raise(1);
  });
  std::vector<std::thread> adders;
  // t is captured by value because the loop changes it while the threads already started are still
  // running.
  for (int t = 0; t < kThreads; ++t)
    adders.emplace_back([&, t] {
      // Each thread works on its own slice of the counters: thread 2 takes indexes 600 to 899.
      for (int i = 0; i < kPerThread; ++i)
        event.Add(counters[static_cast<std::size_t>(t * kPerThread + i)].get(), &Counter::OnValue);
    });
  for (auto& adder : adders) adder.join();
  // The flag drops only after all adders are done, so the raises overlap the additions; without it
  // the raiser would never end and join would hang.
  adding.store(false);
  raiser.join();
  // If two threads overwrote each other's change to the list, fewer than 1200 entries would be
  // left.
  EXPECT_EQ(event.Count(), kThreads * kPerThread);

  std::vector<std::thread> removers;
  for (int t = 0; t < kThreads; ++t)
    removers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i)
        event.Remove(counters[static_cast<std::size_t>(t * kPerThread + i)].get(), &Counter::OnValue);
    });
  for (auto& remover : removers) remover.join();
  EXPECT_EQ(event.Count(), 0);
}

}  // namespace
}  // namespace engine
