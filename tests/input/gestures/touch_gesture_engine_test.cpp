// The engine's frame: the active instance, polling into slots, the frame order, switching it on
// and off, handlers acting on the engine mid-frame, and the static operations.
#include "input/gestures/touch_gesture_engine.h"

#include <gtest/gtest.h>

#include "tests/input/gestures/gesture_fixture.h"

namespace input::testing {
namespace {

using engine::Rect;
using engine::TouchPhase;
using engine::Vector2;
using Kind = GestureEventKind;

class TouchGestureEngineTest : public GestureTest {};

TEST_F(TouchGestureEngineTest, DefaultsAsDeclared) {
  // Built directly and not added to a game object, so it shows the declared values and nothing
  // that start-up might set.
  const TouchGestureEngine fresh;
  EXPECT_TRUE(fresh.gesturesEnabled);
  EXPECT_FALSE(fresh.useTouchInput);
  EXPECT_FALSE(fresh.broadcastMode);
  EXPECT_TRUE(fresh.twoFingerEnabled && fresh.twistEnabled && fresh.pinchEnabled);
  EXPECT_FALSE(fresh.pickOnTouch);
  EXPECT_EQ(fresh.pickLayers.value, 0);
  EXPECT_EQ(fresh.stillRadius, 25.0f);
  EXPECT_EQ(fresh.longPressTime, 1.0f);
  EXPECT_EQ(fresh.swipeDirectionThreshold, 0.85f);
  EXPECT_EQ(fresh.pinchStartDistance, 0.0f);
  EXPECT_EQ(fresh.twistStartAngle, 1.0f);
  EXPECT_FALSE(fresh.uiLayerTestEnabled);
  EXPECT_TRUE(fresh.reservedAreasEnabled);
  // Comparing the raw numbers also catches a renumbering of the key enumeration, which a
  // comparison by name would miss.
  EXPECT_EQ(static_cast<int>(fresh.pinchTwistKey), 308);
  EXPECT_EQ(static_cast<int>(fresh.pairMoveKey), 306);
  EXPECT_EQ(fresh.pairState, GestureState::New);
  EXPECT_EQ(fresh.previousPairState, GestureState::New);
  for (const FingerRecordPtr& slot : fresh.fingers) EXPECT_FALSE(slot);
}

// These static functions work on the active instance, so with none they throw instead of returning
// a default.
TEST_F(TouchGestureEngineTest, StaticOperationsWithoutAnActiveEngineThrow) {
  ResetGesturesForTests();
  EXPECT_THROW((void)TouchGestureEngine::Enabled(), engine::MissingReferenceError);
  EXPECT_THROW(TouchGestureEngine::AddReservedArea({0, 0, 1, 1}), engine::MissingReferenceError);
  EXPECT_THROW((void)TouchGestureEngine::TouchCount(), engine::MissingReferenceError);
}

// An engine claims the active place when it is added, and only if the place is free. One that
// found it taken stays idle for good, even after the active engine is destroyed.
TEST_F(TouchGestureEngineTest, OnlyTheFirstEngineRunsUntilItIsGone) {
  engine::GameObject& second = world.Create("Second");
  auto& other = second.AddComponent<TouchGestureEngine>();
  EXPECT_EQ(TouchGestureEngine::instance.Get(), gestures);
  Down(1, 100, 100)();
  EXPECT_EQ(Step(), "FingerBegan FingerHeld");  // once: the second engine stays idle
  Up(1)();
  Step();

  engine::Object::Destroy(engine::Ref<engine::Object>(engineObject));
  // Destroy is deferred, and this frame carries it out; the instance reference then reads as
  // empty.
  Step();
  EXPECT_FALSE(TouchGestureEngine::instance);
  Down(1, 100, 100)();
  EXPECT_EQ(Step(), "");  // the idle engine does not take over by itself
  engine::GameObject& third = world.Create("Third");
  auto& next = third.AddComponent<TouchGestureEngine>();
  EXPECT_EQ(TouchGestureEngine::instance.Get(), &next);
  EXPECT_NE(TouchGestureEngine::instance.Get(), &other);
  // Finger 1 has been down since before this engine existed. To the new engine it is a finger seen
  // for the first time, so it begins here.
  EXPECT_EQ(Step(), "FingerBegan FingerHeld");
}

TEST_F(TouchGestureEngineTest, AFingerKeepsItsRecordWhenItsIndexChanges) {
  Down(3, 100, 100)();
  Down(7, 400, 400)();
  Step();
  Move(7, 500, 400)();
  Step();
  // Touches fill the slots in the platform's order, so finger 7 sits in slot 1 behind finger 3.
  // The copied pointer lets the checks below compare identity and not just equal values.
  const FingerRecordPtr record = gestures->fingers[1];
  ASSERT_TRUE(record);
  EXPECT_EQ(record->fingerId, 7);
  Up(3)();
  Step();
  // A lifted finger is still listed in the frame of its lift. In this later frame the list is one
  // shorter, finger 7 moves from index 1 to 0, and its record must move along or the swipe would
  // start over.
  EXPECT_EQ(Step(Only::Fingers), "FingerSwiped FingerHeld");  // no new FingerBegan
  EXPECT_EQ(gestures->fingers[0], record);
  EXPECT_FALSE(gestures->fingers[1]);
  EXPECT_EQ(record->gestureState, GestureState::Swiping);
  EXPECT_EQ(record->startPosition, Vector2(400, 400));
  EXPECT_EQ(record->touchCount, 1);
}

TEST_F(TouchGestureEngineTest, AFingerFirstSeenLiftedIsRecordedAsBeganAndThenDropped) {
  // A finger first seen in its Ended phase is handled as a touch-down. The next frame no longer
  // lists it, so its record is dropped without an end report.
  ExpectFrames({
      {Set(5, TouchPhase::Ended, 100, 100), "FingerBegan FingerHeld"},
      {Hold, ""},  // gone from the touch list: no FingerEnded
  });
  for (const FingerRecordPtr& slot : gestures->fingers) EXPECT_FALSE(slot);
}

TEST_F(TouchGestureEngineTest, OnlyTenTouchesAreTracked) {
  for (int id = 0; id < 11; ++id) Down(id, 50.0f * static_cast<float>(id), 100)();
  Step();
  int began = 0;
  // The comparison adds 1 or 0, so this counts the FingerBegan reports.
  for (const Report& r : last) began += r.kind == Kind::FingerBegan;
  EXPECT_EQ(began, 10);
  for (int slot = 0; slot < 10; ++slot) {
    ASSERT_TRUE(gestures->fingers[static_cast<std::size_t>(slot)]);
    EXPECT_EQ(gestures->fingers[static_cast<std::size_t>(slot)]->fingerId, slot);
    // The count comes from the platform's touch list, so it includes the eleventh finger, which
    // has no slot.
    EXPECT_EQ(gestures->fingers[static_cast<std::size_t>(slot)]->touchCount, 11);
  }
  for (int id = 0; id < 11; ++id) Up(id)();
  Step();
  for (const FingerRecordPtr& slot : gestures->fingers) EXPECT_FALSE(slot);
}

TEST_F(TouchGestureEngineTest, PairBeganComesBeforeEitherFingerBegan) {
  // The pair is worked through before the single fingers, so a PairBegan handler runs ahead of
  // both FingerBegan reports.
  Down(1, 100, 100)();
  Down(2, 300, 100)();
  EXPECT_EQ(Step(), "PairBegan PairHeld FingerBegan FingerHeld FingerBegan FingerHeld");
}

// The touch count leaving 2: PairCanceled when it goes to 1 or to 3, not when it goes to 0.
TEST_F(TouchGestureEngineTest, PairCanceledWhenTheCountLeavesTwo) {
  struct Case {
    const char* name;
    bool twoFingerEnabled;
    Feed change;
    const char* changeFrame;  // pair reports of the frame of the change and of the two after it
    const char* nextFrame;
  };
  // A third finger changes the count at once, so the cancel comes in the same frame. A lifted
  // finger is still listed in its last frame, so there the pair taps and ends, and the cancel
  // follows one frame later. The last two cases show that the cancel depends on the count and
  // comes even with pairs off.
  const Case cases[] = {
      {"2 to 3", true, Down(3, 700, 100), "PairCanceled", ""},
      {"2 to 1", true, Up(1), "PairTapped PairEnded", "PairCanceled"},
      {"2 to 0", true, Both(Up(1), Up(2)), "PairTapped PairEnded", ""},
      {"2 to 3, pairs off", false, Down(3, 700, 100), "PairCanceled", ""},
      {"2 to 1, pairs off", false, Up(1), "", "PairCanceled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gestures->twoFingerEnabled = c.twoFingerEnabled;
    Down(1, 100, 100)();
    Down(2, 300, 100)();
    Step();
    Step();
    c.change();
    EXPECT_EQ(Step(Only::Pairs), c.changeFrame);
    EXPECT_EQ(Step(Only::Pairs), c.nextFrame);
    EXPECT_EQ(Step(Only::Pairs), "");
    // The cases leave different fingers down, so a finger is lifted only if it still has a record.
    for (int id = 1; id <= 3; ++id)
      if (gestures->GetFingerById(id)) Up(id)();
    Steps(10);  // past the platform's tap series
  }
}

// A pair interrupted by switching pairs off does not resume when they come back on: the next
// two fingers begin a new pair.
TEST_F(TouchGestureEngineTest, SwitchingPairsOffEndsThePairState) {
  Down(1, 100, 100)();
  Down(2, 300, 100)();
  Step();
  // The distance grows from 200 to 220 pixels. With pinchStartDistance at 0, that is enough to
  // start a pinch, which is then under way when pairs are switched off.
  Move(2, 320, 100)();
  EXPECT_EQ(Step(Only::Pairs), "PairTapped PairPinchedOut PairHeld");
  TouchGestureEngine::set_TwoFingerEnabled(false);
  Move(2, 340, 100)();
  EXPECT_EQ(Step(Only::Pairs), "");
  EXPECT_EQ(gestures->pairState, GestureState::New);
  TouchGestureEngine::set_TwoFingerEnabled(true);
  Move(2, 360, 100)();
  EXPECT_EQ(Step(Only::Pairs), "PairBegan PairHeld");
  // The start of a pair is the midpoint of its fingers where they are now, (100 + 360) / 2 = 230.
  // Resuming the first pair would have kept its own midpoint, 200.
  EXPECT_EQ(Last(Kind::PairBegan).startPosition, Vector2(230, 100));
}

TEST_F(TouchGestureEngineTest, DisabledEngineDoesNothingAndReenablingStartsFingersAnew) {
  Down(1, 100, 100)();
  Step();
  TouchGestureEngine::set_Enabled(false);
  EXPECT_FALSE(TouchGestureEngine::Enabled());
  // Holding a copy of the pointer shows that the slot keeps this very record while the engine is
  // off, not a new one for the same finger.
  const FingerRecordPtr kept = gestures->fingers[0];
  Move(1, 200, 100)();
  EXPECT_EQ(Step(), "");
  EXPECT_EQ(gestures->fingers[0], kept);  // slots kept while off
  // Switching on empties the slots at once, before the next frame. The finger then begins at its
  // current position, so the 100 pixels it moved meanwhile are not reported as a swipe.
  TouchGestureEngine::set_Enabled(true);
  EXPECT_FALSE(gestures->fingers[0]);
  EXPECT_EQ(Step(), "FingerBegan FingerHeld");
  EXPECT_EQ(Last(Kind::FingerBegan).startPosition, Vector2(200, 100));
}

TEST_F(TouchGestureEngineTest, ResetFingerStartsItOverNextFrame) {
  Down(1, 100, 100)();
  Step();
  Move(1, 200, 100)();
  Step();
  // The finger is still down, so the next frame sees it as new and begins it at (200, 100); the
  // swipe in progress gets no end report.
  TouchGestureEngine::ResetFinger(1);
  TouchGestureEngine::ResetFinger(99);  // no such finger: nothing
  EXPECT_EQ(Step(), "FingerBegan FingerHeld");
  EXPECT_EQ(Last(Kind::FingerBegan).startPosition, Vector2(200, 100));
}

TEST_F(TouchGestureEngineTest, FingerQueries) {
  Down(4, 100, 100)();
  Down(9, 600, 500)();
  Step();
  EXPECT_EQ(TouchGestureEngine::GetFingerPosition(9), Vector2(600, 500));
  // An unknown finger gives the zero vector, not an error.
  EXPECT_EQ(TouchGestureEngine::GetFingerPosition(5), Vector2());
  EXPECT_EQ(TouchGestureEngine::TouchCount(), 2);
  // Only the lowest occupied slot (finger 4) counts.
  EXPECT_TRUE(TouchGestureEngine::IsFingerInRect(false, Rect(50, 50, 100, 100)));
  // Finger 9 at (600, 500) lies inside this rectangle, but it is in the second slot and is not
  // considered.
  EXPECT_FALSE(TouchGestureEngine::IsFingerInRect(false, Rect(550, 450, 100, 100)));
  // GUI space: (50, 618, 100, 100) flipped on a 768-pixel screen is (50, 50, 100, 100).
  EXPECT_TRUE(TouchGestureEngine::IsFingerInRect(true, Rect(50, 618, 100, 100)));
  Up(4)();
  Up(9)();
  Steps(2);
  EXPECT_FALSE(TouchGestureEngine::IsFingerInRect(false, Rect(0, 0, 1024, 768)));
}

TEST_F(TouchGestureEngineTest, ReservedAreasAddAndRemove) {
  const Rect area(0, 0, 100, 100);
  TouchGestureEngine::AddReservedArea(area);
  // Equal areas are stored side by side, and one removal takes out one of them. The rectangle must
  // match exactly: a height of 101 finds nothing.
  TouchGestureEngine::AddReservedArea(area);
  EXPECT_TRUE(TouchGestureEngine::RemoveReservedArea(area));
  EXPECT_EQ(gestures->reservedAreas.size(), 1u);
  EXPECT_FALSE(TouchGestureEngine::RemoveReservedArea(Rect(0, 0, 100, 101)));
  EXPECT_TRUE(TouchGestureEngine::RemoveReservedArea(area));
  EXPECT_FALSE(TouchGestureEngine::RemoveReservedArea(area));
}

// A GUI rectangle (0, 0, 100, 100) of the virtual screen, tested against finger positions.
TEST_F(TouchGestureEngineTest, ReservedAreaMarksReports) {
  struct Case {
    int width, height;
    Vector2 finger;
    bool enabled;
    bool inside;
  };
  // Finger y counts from the bottom, the area's y from the top. At 1024x768 the area covers y from
  // 668 up to 768. At 2048x1536 it is scaled by 2 to 200 pixels and covers y from 1336 up to 1536,
  // so 1335 is just outside.
  const Case cases[] = {
      {1024, 768, {50, 700}, true, true},    {1024, 768, {50, 50}, true, false},
      {1024, 768, {50, 668}, true, true},    {1024, 768, {50, 667.9f}, true, false},  // half-open
      {2048, 1536, {50, 1336}, true, true},  {2048, 1536, {199, 1535}, true, true},
      {2048, 1536, {50, 1335}, true, false}, {1024, 768, {50, 700}, false, false},
  };
  TouchGestureEngine::AddReservedArea(Rect(0, 0, 100, 100));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finger.ToString() + " on " + std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::SetResolution(c.width, c.height);
    // Brings the scaler's ratios in line with the new resolution before the finger is tested
    // against the area.
    GuiScaler::Instance().ComputeRatios();
    TouchGestureEngine::set_ReservedAreasEnabled(c.enabled);
    Down(1, c.finger.x, c.finger.y)();
    Step();
    EXPECT_EQ(Last(Kind::FingerBegan).isOverReservedArea, c.inside);
    // The argument is a slot index, not a finger id: finger 1 is the only touch and sits in slot
    // 0.
    EXPECT_EQ(gestures->IsInReservedArea(0), c.inside);
    Up(1)();
    Step();
    EXPECT_EQ(Last(Kind::FingerEnded).isOverReservedArea, c.inside);
    Steps(2);  // past the tap series
  }
}

// Handlers run inside the engine's frame and may empty the slots, reset the finger, switch the
// engine off or destroy it while a record is being worked on.
class MidFrameTest : public GestureTest {
 protected:
  // The registered handlers are static functions without access to the test object, so each test
  // places its own action in these hooks. An empty hook does nothing.
  static inline std::function<void(const GestureInfoPtr&)> onBegan;
  static inline std::function<void(const GestureInfoPtr&)> onHeld;
  static void Began(const GestureInfoPtr& info) {
    if (onBegan) onBegan(info);
  }
  static void Held(const GestureInfoPtr& info) {
    if (onHeld) onHeld(info);
  }
  void SetUp() override {
    TouchGestureEngine::FingerBegan.Add(&Began);
    TouchGestureEngine::PairBegan.Add(&Began);
    TouchGestureEngine::FingerHeld.Add(&Held);
  }
  void TearDown() override {
    // The hooks are static and outlive the test, while a lambda may refer to the test's locals;
    // one left behind would run in the next test with dangling references.
    onBegan = nullptr;
    onHeld = nullptr;
  }
};

TEST_F(MidFrameTest, EmptyingTheSlotsInAHandlerFinishesTheFrameOnTheHeldRecord) {
  // Switching on empties the slots even when the engine is already on, which makes this call a way
  // to drop the records in the middle of a frame.
  onBegan = [](const GestureInfoPtr&) { TouchGestureEngine::set_Enabled(true); };
  Down(1, 100, 100)();
  Down(2, 300, 100)();
  EXPECT_EQ(Step(), "PairBegan PairHeld");  // the pair's handler emptied both slots
  // The fingers come back as new records; the first one's FingerBegan empties the slots again,
  // and its FingerHeld still comes from the record the machine holds.
  EXPECT_EQ(Step(), "PairHeld FingerBegan FingerHeld");
  onBegan = nullptr;
  // The pair's state is kept in the engine, not in the slots, so emptying them brings no second
  // PairBegan. Both fingers begin again because their records were lost in the previous frame.
  EXPECT_EQ(Step(), "PairHeld FingerBegan FingerHeld FingerBegan FingerHeld");
}

TEST_F(MidFrameTest, EmptyingTheSlotsDuringALiftIsSafe) {
  Down(1, 100, 100)();
  Step();
  onHeld = [](const GestureInfoPtr&) { TouchGestureEngine::set_Enabled(true); };
  Up(1)();
  onHeld = nullptr;
  // The plus sign turns the lambda into a plain function pointer. The handler empties the slots
  // between the two reports of the lift, and FingerEnded still comes from the record being worked
  // on.
  TouchGestureEngine::FingerTapped.Add(+[](const GestureInfoPtr&) { TouchGestureEngine::set_Enabled(true); });
  EXPECT_EQ(Step(), "FingerTapped FingerEnded");
  for (const FingerRecordPtr& slot : gestures->fingers) EXPECT_FALSE(slot);
}

TEST_F(MidFrameTest, SwitchingOffInAHandlerLetsTheFrameFinish) {
  onBegan = [](const GestureInfoPtr&) { TouchGestureEngine::set_Enabled(false); };
  Down(1, 100, 100)();
  // The switch is read between frames: FingerHeld still follows in this one, and the lift in the
  // next goes unreported.
  EXPECT_EQ(Step(), "FingerBegan FingerHeld");
  Up(1)();
  EXPECT_EQ(Step(), "");
}

TEST_F(MidFrameTest, DestroyingTheEngineInAHandler) {
  struct Case {
    const char* name;
    bool immediate;
  };
  for (const Case& c : {Case{"deferred", false}, Case{"immediate", true}}) {
    SCOPED_TRACE(c.name);
    gestures->broadcastMode = true;
    // Broadcasting alone would keep the reports from the event handlers, and the hook that
    // destroys the engine would not run.
    gestures->alsoRaiseEvents = true;
    onBegan = [&](const GestureInfoPtr&) {
      const engine::Ref<engine::Object> object(engineObject);
      c.immediate ? engine::Object::DestroyImmediate(object) : engine::Object::Destroy(object);
    };
    Down(1, 100, 100)();
    // With two fingers down PairBegan is the first report, so the engine is already destroyed, or
    // marked for it, when the single fingers are handled.
    Down(2, 300, 100)();
    Step();  // ASan: the frame finishes on the destroyed engine's memory, which lives to the frame's end
    EXPECT_FALSE(TouchGestureEngine::instance);
    Up(1)();
    Up(2)();
    EXPECT_EQ(Step(), "");
    EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
    onBegan = nullptr;
    // The fixture's pointers still refer to the destroyed engine. They must be set to a new one
    // before the next case reads them.
    engineObject = &world.Create("Gestures again");
    gestures = &engineObject->AddComponent<TouchGestureEngine>();
    Step();
  }
}

TEST_F(MidFrameTest, AThrowingHandlerEndsTheFrameAndIsLogged) {
  onBegan = [](const GestureInfoPtr&) { throw engine::InvalidOperationError("handler failed"); };
  Down(1, 100, 100)();
  EXPECT_EQ(Step(), "FingerBegan");  // the journal's handler comes first; FingerHeld is not reached
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "handler failed"));
  onBegan = nullptr;
  // The finger had already been recorded as begun when the handler threw, so the next frame goes
  // on with FingerHeld and does not repeat FingerBegan.
  EXPECT_EQ(Step(), "FingerHeld");
}

}  // namespace
}  // namespace input::testing
