// How reports reach the program: the static events (their list rules) and broadcast messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/input/gestures/gesture_fixture.h"

namespace input::testing {
namespace {

using Kind = GestureEventKind;

// What arrived where, in order: "<object>.<Kind>" for messages, "event.<Kind>" for handlers.
struct Arrival {
  std::string what;
  // A bare pointer for comparing identity; it does not keep the report alive, so it must not be
  // read through later.
  const GestureInfo* info;
};
// Shared by MessageLog and OnEvent, so the order across messages and events shows in one list;
// tests clear it before the input they check.
std::vector<Arrival> arrivals;

// Receives every gesture message by name.
class MessageLog : public engine::Script {
 public:
  ENGINE_COMPONENT(MessageLog)

  template <Kind K>
  void On(const GestureInfoPtr& info) {
    arrivals.push_back({name() + "." + std::string(NameOf(K)), info.get()});
  }

  static const engine::MethodTable& Table() {
// Expands once per gesture kind, for example to .Add("FingerTapped",
// &MessageLog::On<Kind::FingerTapped>), so a kind added to the list is logged without a change
// here.
#define INPUT_TEST_METHOD(Name) .Add(#Name, &MessageLog::On<Kind::Name>)
    static const engine::MethodTable table =
        engine::MethodTable::Of<MessageLog>() INPUT_GESTURE_EVENT_KINDS(INPUT_TEST_METHOD);
#undef INPUT_TEST_METHOD
    return table;
  }
  const engine::MethodTable& Methods() const override { return Table(); }
};

// Taking the kind as a template argument gives a distinct plain function per event, so the log can
// name the event that called it.
template <Kind K>
void OnEvent(const GestureInfoPtr& info) {
  arrivals.push_back({"event." + std::string(NameOf(K)), info.get()});
}

std::vector<std::string> What() {
  std::vector<std::string> out;
  for (const Arrival& a : arrivals) out.push_back(a.what);
  return out;
}

// Adds a receiver, a camera and a pickable box at the screen centre to the gesture scene. The
// engine's object, the receiver and the box each carry a MessageLog, so the log shows which of
// them a message reached. Switching broadcast mode on is left to the tests.
class BroadcastTest : public GestureTest {
 protected:
  BroadcastTest() {
    arrivals.clear();
    engineObject->AddComponent<MessageLog>();
    receiver = &world.Create("Receiver");
    receiver->AddComponent<MessageLog>();
    camera = &AddMainCamera();
    gestures->pickCamera = engine::Ref<engine::Camera>(camera);
    gestures->pickOnTouch = true;
    gestures->pickLayers.value = 1 << kPickLayer;
    box = &AddBox("Box", {0, 0, 0});
    box->AddComponent<MessageLog>();
    TouchGestureEngine::FingerTapped.Add(&OnEvent<Kind::FingerTapped>);
    TouchGestureEngine::PairPinchedOut.Add(&OnEvent<Kind::PairPinchedOut>);
  }
  ~BroadcastTest() override { arrivals.clear(); }

  // A tap at (x, y) (on the box at the centre), keeping only the FingerTapped arrivals.
  std::vector<std::string> Tap(float x, float y) {
    Down(1, x, y)();
    Step();
    arrivals.clear();
    Up(1)();
    Step();
    std::vector<std::string> tapped;
    for (const std::string& w : What())
      if (w.ends_with(".FingerTapped")) tapped.push_back(w);
    // Ten frames are 0.625 s, long enough that the next tap does not count as the second of a
    // double tap.
    Steps(10);
    return tapped;
  }

  engine::GameObject* receiver = nullptr;
  engine::Camera* camera = nullptr;
  engine::GameObject* box = nullptr;
};

using Names_ = std::vector<std::string>;

// Messages go to the target first, then to the picked object; the engine's own object stands in
// when nothing is picked. The event comes last, and in broadcast mode it is raised only if
// alsoRaiseEvents is set.
TEST_F(BroadcastTest, Routing) {
  struct Case {
    const char* name;
    bool broadcast, alsoEvents;
    bool withReceiver;
    bool onBox;
    Names_ arrivals;
  };
  const Case cases[] = {
      {"events only", false, false, true, true, {"event.FingerTapped"}},
      {"no receiver, no pick", true, false, false, false, {"Gestures.FingerTapped"}},
      {"receiver, no pick", true, false, true, false, {"Receiver.FingerTapped", "Gestures.FingerTapped"}},
      {"receiver and pick", true, false, true, true, {"Receiver.FingerTapped", "Box.FingerTapped"}},
      {"pick, no receiver", true, false, false, true, {"Box.FingerTapped"}},
      {"messages, then the event",
       true,
       true,
       true,
       true,
       {"Receiver.FingerTapped", "Box.FingerTapped", "event.FingerTapped"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gestures->broadcastMode = c.broadcast;
    gestures->alsoRaiseEvents = c.alsoEvents;
    gestures->messageTarget = c.withReceiver ? engine::Ref<engine::GameObject>(receiver) : nullptr;
    EXPECT_EQ(Tap(c.onBox ? 512.0f : 100.0f, c.onBox ? 384.0f : 100.0f), c.arrivals);
  }
}

// Repeats a tap by hand because Tap returns names alone and this test compares pointers. Raising
// events as well lets the journal see the report, which Last needs below.
TEST_F(BroadcastTest, EveryReceiverGetsTheSameInfo) {
  gestures->broadcastMode = true;
  gestures->alsoRaiseEvents = true;
  gestures->messageTarget = engine::Ref<engine::GameObject>(receiver);
  Tap(512, 384);
  Down(1, 512, 384)();
  Step();
  arrivals.clear();
  Up(1)();
  Step();
  std::vector<const GestureInfo*> infos;
  for (const Arrival& a : arrivals)
    if (a.what.ends_with(".FingerTapped")) infos.push_back(a.info);
  ASSERT_EQ(infos.size(), 3u);
  EXPECT_EQ(infos[0], infos[1]);
  EXPECT_EQ(infos[1], infos[2]);
  EXPECT_EQ(Last(Kind::FingerTapped).otherReceiver.Get(), receiver);
}

TEST_F(BroadcastTest, AReceiverThatIsThePickGetsItOnce) {
  gestures->broadcastMode = true;
  gestures->messageTarget = engine::Ref<engine::GameObject>(box);
  EXPECT_EQ(Tap(512, 384), Names_{"Box.FingerTapped"});
}

TEST_F(BroadcastTest, ADestroyedReceiverIsSkipped) {
  gestures->broadcastMode = true;
  gestures->messageTarget = engine::Ref<engine::GameObject>(receiver);
  engine::Object::Destroy(engine::Ref<engine::Object>(receiver));
  // Destroy takes effect at the end of a frame, so the target is still alive until this step.
  Step();
  EXPECT_EQ(Tap(100, 100), Names_{"Gestures.FingerTapped"});
  EXPECT_EQ(Tap(512, 384), Names_{"Box.FingerTapped"});
}

TEST_F(BroadcastTest, NoReceivingMethodIsRequired) {
  gestures->broadcastMode = true;
  engine::GameObject& bare = AddBox("Bare", {0, 3, 0});  // no MessageLog: nothing to call
  bare.layer = kPickLayer;
  gestures->messageTarget = engine::Ref<engine::GameObject>(&bare);
  EXPECT_EQ(Tap(100, 100), Names_{"Gestures.FingerTapped"});
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Warning), 0u);
}

// alsoRaiseEvents does not extend to the pair report: the pinch from 200 to 220 pixels apart
// arrives as a message, while the event handler subscribed in the fixture stays silent.
TEST_F(BroadcastTest, PairReportsAreMessagesOnlyInBroadcastMode) {
  gestures->broadcastMode = true;
  gestures->alsoRaiseEvents = true;
  Down(1, 100, 100)();
  Down(2, 300, 100)();
  Step();
  arrivals.clear();
  Move(1, 90, 100)();
  Move(2, 310, 100)();
  Step();
  std::vector<std::string> pinch;
  for (const std::string& w : What())
    if (w.ends_with("PairPinchedOut")) pinch.push_back(w);
  EXPECT_EQ(pinch, Names_{"Gestures.PairPinchedOut"});
}

TEST_F(BroadcastTest, PairLongPressedIsNeverSent) {
  gestures->broadcastMode = true;
  Down(1, 100, 100)();
  Down(2, 300, 100)();
  // 20 frames are 1.25 s, enough for the long press to begin.
  Steps(20);
  Up(1)();
  Up(2)();
  Step();
  bool began = false;
  for (const std::string& w : What()) {
    EXPECT_NE(w, "Gestures.PairLongPressed");
    began = began || w == "Gestures.PairLongPressBegan";
  }
  // Without this check the loop would also pass if no long press had been recognised.
  EXPECT_TRUE(began);
}

// ---- The lists of the static events ----

std::vector<std::string> calls;
// Handlers are equal when object and method match, so the three listeners below differ by object
// alone.
struct Listener {
  std::string name;
  void OnTap(const GestureInfoPtr&) { calls.push_back(name); }
};
Listener a{"A"}, b{"B"}, c{"C"};

// Needs no scene. The events are static, so their lists are cleared before and after to keep
// handlers from reaching other tests.
class EventListTest : public ::testing::Test {
 protected:
  EventListTest() {
    ClearGestureEventsForTests();
    calls.clear();
  }
  ~EventListTest() override { ClearGestureEventsForTests(); }
  static void Raise() { TouchGestureEngine::RaiseEvent(Kind::FingerTapped, std::make_shared<GestureInfo>()); }
  static inline auto& event = TouchGestureEngine::FingerTapped;
};

// From A, B, A the second A goes; removing the first would leave B, A.
TEST_F(EventListTest, DuplicatesAreCalledAndRemovalTakesTheLastEqualEntry) {
  event.Add({&a, &Listener::OnTap});
  event.Add({&b, &Listener::OnTap});
  event.Add({&a, &Listener::OnTap});
  Raise();
  EXPECT_EQ(calls, (Names_{"A", "B", "A"}));
  calls.clear();
  event.Remove({&a, &Listener::OnTap});
  Raise();
  EXPECT_EQ(calls, (Names_{"A", "B"}));
  EXPECT_EQ(event.Count(), 2);
}

TEST_F(EventListTest, RemovingWhatIsNotThereChangesNothing) {
  event.Remove({&a, &Listener::OnTap});  // empty event
  event.Add({&a, &Listener::OnTap});
  event.Remove({&b, &Listener::OnTap});
  event.Add(TouchGestureEngine::FingerTappedHandler());  // a null handler is ignored
  EXPECT_EQ(event.Count(), 1);
  EXPECT_EQ(TouchGestureEngine::HandlerCount(Kind::FingerTapped), 1);
}

// A raise works on the list as it was when it began. The first raise therefore still calls B
// although B was just removed, and C waits for the second.
TEST_F(EventListTest, ChangesDuringARaiseTakeEffectFromTheNext) {
  // Static, so the lambda can use it without a capture and still convert to a plain function
  // pointer; the reset below matters when the test runs again in one process.
  static bool changed = false;
  changed = false;
  event.Add(+[](const GestureInfoPtr&) {
    calls.push_back("first");
    if (changed) return;
    changed = true;
    TouchGestureEngine::FingerTapped.Remove({&b, &Listener::OnTap});
    TouchGestureEngine::FingerTapped.Add({&c, &Listener::OnTap});
  });
  event.Add({&b, &Listener::OnTap});
  Raise();
  EXPECT_EQ(calls, (Names_{"first", "B"}));  // B still called, C not yet
  calls.clear();
  Raise();
  EXPECT_EQ(calls, (Names_{"first", "C"}));
}

// Valid kinds run from 1 to 35, so 0 and 36 are the nearest values outside on either side.
TEST_F(EventListTest, RaiseEventIgnoresValuesThatAreNoKind) {
  event.Add({&a, &Listener::OnTap});
  TouchGestureEngine::RaiseEvent(static_cast<Kind>(0), std::make_shared<GestureInfo>());
  TouchGestureEngine::RaiseEvent(static_cast<Kind>(36), std::make_shared<GestureInfo>());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(TouchGestureEngine::HandlerCount(static_cast<Kind>(36)), 0);
}

TEST_F(EventListTest, KindsAndMessageNamesComeFromOneList) {
  EXPECT_EQ(static_cast<int>(Kind::FingerCanceled), 1);
  EXPECT_EQ(static_cast<int>(Kind::PairCanceled), 2);
  EXPECT_EQ(static_cast<int>(Kind::PairSwipeEnded), 35);
  EXPECT_EQ(NameOf(Kind::FingerTapped), "FingerTapped");
  EXPECT_EQ(NameOf(Kind::PairPinchedIn), "PairPinchedIn");
  EXPECT_EQ(decltype(TouchGestureEngine::PairTwisted)::kind, Kind::PairTwisted);
}

// A report nobody kept is filled afresh for the next one; a kept report keeps its values.
TEST_F(GestureTest, ReportsLetGoStartClearAndKeptReportsStayAsRaised) {
  // The journal holds a pointer to each report, which would stop reports from being let go and
  // reused.
  ClearGestureEventsForTests();
  static std::vector<std::pair<float, float>> seen;  // (position.x, deltaPinch) as raised
  static GestureInfoPtr kept;
  seen.clear();
  TouchGestureEngine::FingerHeld.Add(+[](const GestureInfoPtr& info) {
    seen.emplace_back(info->position.x, info->deltaPinch);
    info->deltaPinch = 42.0f;  // scribbled on, then let go
    // The first report is at x 100, so the second, at 110, is the one kept.
    if (seen.size() == 2) kept = info;
  });
  Down(1, 100, 100)();
  Step();
  for (float x : {110.0f, 120.0f, 130.0f}) {
    Move(1, x, 100)();
    Step();
  }
  ASSERT_GE(seen.size(), 4u);
  // A reused report that was not cleared would show the 42 scribbled by an earlier call.
  for (const auto& [x, pinch] : seen) EXPECT_EQ(pinch, 0.0f) << "at x " << x;
  EXPECT_EQ(seen[1].first, 110.0f);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->position.x, 110.0f);
  EXPECT_EQ(kept->deltaPinch, 42.0f);
  kept.reset();
}

// Each event takes only its own handler type.
template <class E, class H>
concept Takes = requires(E& e, H h) {
  e.Add(h);
};
// Compile-time checks: both handler types take a report, yet they are distinct, so subscribing a
// pair handler to a finger event does not build.
static_assert(Takes<decltype(TouchGestureEngine::FingerTapped), TouchGestureEngine::FingerTappedHandler>);
static_assert(!Takes<decltype(TouchGestureEngine::FingerTapped), TouchGestureEngine::PairTappedHandler>);
static_assert(
    !std::is_same_v<TouchGestureEngine::FingerTappedHandler, TouchGestureEngine::FingerDoubleTappedHandler>);

}  // namespace
}  // namespace input::testing
