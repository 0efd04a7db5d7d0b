#include "input/gestures/gesture_input_simulator.h"

#include <gtest/gtest.h>

#include "tests/input/gestures/gesture_fixture.h"

namespace input::testing {
namespace {

using engine::InputFeed;
using engine::KeyCode;
using engine::Vector2;

Feed Mouse(float x, float y) {
  return [=] { InputFeed::SetMousePosition({x, y}); };
}
Feed Button(bool down) {
  return [=] { InputFeed::SetMouseButton(0, down); };
}
Feed Key(KeyCode key, bool down) {
  return [=] { InputFeed::SetKey(key, down); };
}
Feed Press(float x, float y) { return Both(Mouse(x, y), Button(true)); }

class SimulatorTest : public GestureTest {
 protected:
  GestureInputSimulator& simulator() { return *gestures->inputSimulator; }
  int CountAfter(const Feed& feed, bool realTouches = false) {
    feed();
    Step();
    return simulator().GetTouchCount(realTouches);
  }
};

TEST_F(SimulatorTest, TouchCounts) {
  EXPECT_EQ(CountAfter(Hold), 0);
  EXPECT_EQ(CountAfter(Press(100, 100)), 1);
  EXPECT_EQ(CountAfter(Hold), 1);
  EXPECT_EQ(CountAfter(Key(KeyCode::LeftAlt, true)), 2);
  EXPECT_EQ(CountAfter(Both(Key(KeyCode::LeftAlt, false), Key(KeyCode::LeftControl, true))), 2);
  EXPECT_EQ(CountAfter(Button(false)), 2);  // released this frame with Control held
  EXPECT_EQ(CountAfter(Hold), 0);
  EXPECT_EQ(CountAfter(Key(KeyCode::LeftControl, false)), 0);
  gestures->pinchTwistKey = KeyCode::Space;
  EXPECT_EQ(CountAfter(Both(Button(true), Key(KeyCode::Space, true))), 2);
}

TEST_F(SimulatorTest, RealTouchesGiveThePlatformsCount) {
  for (int id = 0; id < 3; ++id) Down(id, 100.0f + 50.0f * static_cast<float>(id), 100)();
  EXPECT_EQ(CountAfter(Button(true), true), 3);
  EXPECT_EQ(simulator().GetTouchCount(), 3);
  EXPECT_EQ(simulator().GetTouchCount(false), 1);  // the mouse
  gestures->useTouchInput = true;
  EXPECT_EQ(simulator().GetTouchCount(false), 3);
}

TEST_F(SimulatorTest, SecondFingerPositions) {
  EXPECT_EQ(simulator().GetSecondFingerPosition(), Vector2(-1, -1));
  // Mirrored about the screen centre while no centre is stored.
  Both(Mouse(612, 484), Key(KeyCode::LeftAlt, true))();
  Step();
  EXPECT_EQ(simulator().GetSecondFingerPosition(), Vector2(412, 284));
  // Both keys freeze the offset to the second finger where it stands.
  simulator().secondPosition = {500, 400};
  Both(Mouse(600, 400), Key(KeyCode::LeftControl, true))();
  Step();
  EXPECT_EQ(simulator().GetSecondFingerPosition(), Vector2(500, 400));
  Mouse(650, 420)();
  Step();
  EXPECT_EQ(simulator().GetSecondFingerPosition(), Vector2(550, 420));
  EXPECT_EQ(simulator().mirrorCenter, Vector2(600, 420));
  // A later mirror gesture turns about the kept centre.
  Key(KeyCode::LeftControl, false)();
  Step();
  EXPECT_EQ(simulator().GetSecondFingerPosition(), Vector2(550, 420));
}

class MouseGestureTest : public SimulatorTest {
 protected:
  MouseGestureTest() { gestures->simulateTouches = true; }
};

TEST_F(MouseGestureTest, MouseDragSwipes) {
  ExpectFrames({
      {Press(100, 100), "FingerBegan FingerHeld"},
      {Hold, "FingerHeld"},
      {Mouse(200, 100), "FingerSwipeBegan FingerSwiped FingerHeld"},
      {Button(false), "FingerSwipeEnded FingerEnded"},
      {Hold, ""},
  });
}

// Clicks within 0.5 s of the first click of a series count up; a third click 0.625 s after the
// first starts a new series.
TEST_F(MouseGestureTest, ClickSeries) {
  ExpectFrames({
      {Press(100, 100), "FingerBegan FingerHeld"},
      {Button(false), "FingerTapped FingerEnded"},
      {Hold, ""},
      {Hold, ""},
      {Hold, ""},
      {Button(true), "FingerBegan FingerHeld"},  // 0.3125 s after the first
      {Button(false), "FingerDoubleTapped FingerEnded"},
      {Hold, ""},
      {Hold, ""},
      {Hold, ""},
      {Button(true), "FingerBegan FingerHeld"},  // 0.625 s after the first
      {Button(false), "FingerTapped FingerEnded"},
  });
}

// The mirror key adds a second finger mirrored about the screen centre: pinches and twists.
TEST_F(MouseGestureTest, MirrorKeyPinchesAndTwists) {
  ExpectFrames(
      {
          {Both(Key(KeyCode::LeftAlt, true), Press(612, 384)), "PairBegan PairHeld"},
          {Mouse(632, 384), "PairTapped PairPinchedOut PairHeld"},
          {Mouse(608, 456), "PairPinchEnded PairTwisted PairHeld"},    // (96, 72): same distance, 36.9 deg
          {Key(KeyCode::LeftAlt, false), "PairTwistEnded PairEnded"},  // the second finger lifts
          {Hold, "PairCanceled"},
          {Button(false), ""},
      },
      Only::Pairs);
  EXPECT_FALSE(gestures->fingers[0]);
  EXPECT_FALSE(gestures->fingers[1]);
}

TEST_F(MouseGestureTest, TwistAngleAndPinchOfTheMirroredFinger) {
  Both(Key(KeyCode::LeftAlt, true), Press(612, 384))();
  Step();
  Mouse(632, 384)();
  Step();
  EXPECT_FLOAT_EQ(Last(GestureEventKind::PairPinchedOut).deltaPinch, 40.0f);
  // The mirrored finger's first movement is measured from where it went down.
  ASSERT_TRUE(gestures->fingers[1]);
  EXPECT_EQ(gestures->fingers[1]->deltaPosition, Vector2(-20, 0));
  Mouse(608, 456)();
  Step();
  EXPECT_NEAR(Last(GestureEventKind::PairTwisted).twistAngle, 36.87f, 0.01f);
}

// The offset key moves a second finger with the mouse: the pair swipes.
TEST_F(MouseGestureTest, BothKeysMoveThePair) {
  ExpectFrames(
      {
          {Both(Key(KeyCode::LeftAlt, true), Press(612, 384)), "PairBegan PairHeld"},
          {Key(KeyCode::LeftControl, true), "PairHeld"},  // the second finger stays where it is
          {Mouse(642, 384), "PairSwipeBegan PairSwiped PairHeld"},
          {Mouse(672, 384), "PairSwiped PairHeld"},
      },
      Only::Pairs);
  EXPECT_EQ(Last(GestureEventKind::PairSwiped).swipeVector, Vector2(30, 0));
}

}  // namespace
}  // namespace input::testing
