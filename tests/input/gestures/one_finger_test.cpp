// The one-finger machine, frame by frame.
#include <gtest/gtest.h>

#include "tests/input/gestures/gesture_fixture.h"

namespace input::testing {
namespace {

using engine::TouchPhase;
using engine::Vector2;
using Kind = GestureEventKind;

// The numbers in these tests rest on a still radius of 25 pixels, a long press time of 1 second
// and frames of 1/16 second.
class OneFingerTest : public GestureTest {};

TEST_F(OneFingerTest, QuickTap) {
  ExpectFrames({
      {Down(1, 100, 100), "FingerBegan FingerHeld"},
      {Hold, "FingerHeld"},
      {Up(1), "FingerTapped FingerEnded"},
      {Hold, ""},
  });
}

// The second touch lands a pixel or two away and still continues the series. A third tap does not
// start a new count: it is reported as another double tap.
TEST_F(OneFingerTest, TapCountsTwoAndThreeAreDoubleTaps) {
  ExpectFrames({
      {Down(1, 100, 100), "FingerBegan FingerHeld"},
      {Up(1), "FingerTapped FingerEnded"},
      {Down(1, 102, 101), "FingerBegan FingerHeld"},
      {Up(1), "FingerDoubleTapped FingerEnded"},
      {Down(1, 100, 100), "FingerBegan FingerHeld"},
      {Up(1), "FingerDoubleTapped FingerEnded"},
  });
}

TEST_F(OneFingerTest, ReportFieldsOfATap) {
  Down(4, 100, 200)();
  Step();
  const GestureInfo& began = Last(Kind::FingerBegan);
  EXPECT_EQ(began.fingerIndex, 4);
  EXPECT_EQ(began.touchCount, 1);
  EXPECT_EQ(began.startPosition, Vector2(100, 200));
  EXPECT_EQ(began.actionTime, 0.0f);
  EXPECT_EQ(began.swipe, SwipeDirection::None);
  Step();
  Up(4)();
  Step();
  const GestureInfo& tapped = Last(Kind::FingerTapped);
  // The clock starts at 0 in the frame of the touch-down; one idle frame and the frame of the lift
  // make two.
  EXPECT_FLOAT_EQ(tapped.actionTime, 2 * kDt);
  EXPECT_EQ(tapped.position, Vector2(100, 200));
  EXPECT_EQ(tapped.twoFingerDistance, 0.0f);
  EXPECT_FALSE(tapped.pickObject);
}

// The long press begins in the first stationary frame at or after longPressTime (16 frames).
TEST_F(OneFingerTest, LongPressThenLift) {
  Down(1, 100, 100)();
  EXPECT_EQ(Step(), "FingerBegan FingerHeld");
  // Without new input the finger stays stationary. Frame 15 is at 15/16 = 0.9375 s, still short of
  // the long press time; frame 16 reaches 1 s exactly.
  for (int frame = 1; frame < 16; ++frame) EXPECT_EQ(Step(), "FingerHeld") << "frame " << frame;
  ExpectFrames({
      {Hold, "FingerLongPressBegan FingerLongPressed FingerHeld"},
      {Hold, "FingerLongPressed FingerHeld"},
      {Up(1), "FingerLongPressEnded FingerEnded"},
  });
  EXPECT_FLOAT_EQ(Last(Kind::FingerLongPressEnded).actionTime, 18 * kDt);
}

TEST_F(OneFingerTest, AFingerMovingInsideTheRadiusNeverLongPresses) {
  Down(1, 100, 100)();
  Step();
  for (int frame = 1; frame < 40; ++frame) {
    // Going back and forth by one pixel makes the platform report movement in each frame, yet
    // stays far inside the still radius. After 39 such frames the time is long past, so it is the
    // moving phase that holds the long press back.
    Move(1, frame % 2 ? 101.0f : 100.0f, 100)();
    EXPECT_EQ(Step(), "FingerHeld") << "frame " << frame;
  }
  // The first frame the platform reports it stationary starts it.
  EXPECT_EQ(Step(), "FingerLongPressBegan FingerLongPressed FingerHeld");
}

TEST_F(OneFingerTest, LongPressMovedAwayStartsOver) {
  Down(1, 100, 100)();
  // The first step is the touch-down, frame 0, so the seventeenth is frame 16, in which the long
  // press begins.
  Steps(17);
  // Moving 30 pixels breaks the 25-pixel radius and ends the press without a swipe. The finger
  // then begins again from (130, 100), and the next 40 pixels count as a swipe from there.
  ExpectFrames({
      {Move(1, 130, 100), "FingerLongPressEnded FingerHeld"},
      {Hold, "FingerBegan FingerHeld"},
      {Move(1, 170, 100), "FingerSwipeBegan FingerSwiped FingerHeld"},
      {Up(1), "FingerSwipeEnded FingerEnded"},
  });
  EXPECT_EQ(Last(Kind::FingerSwipeEnded).startPosition, Vector2(130, 100));
}

TEST_F(OneFingerTest, SwipeWithDirectionLengthAndVector) {
  ExpectFrames({
      {Down(1, 100, 100), "FingerBegan FingerHeld"},
      {Move(1, 100, 140), "FingerSwipeBegan FingerSwiped FingerHeld"},
      {Move(1, 102, 300), "FingerSwiped FingerHeld"},
      {Move(1, 100, 300), "FingerSwiped FingerHeld"},
      {Up(1), "FingerSwipeEnded FingerEnded"},
  });
  // The end report measures from the touch-down to the lift, (100, 100) to (100, 300), so the
  // detour through x = 102 leaves no trace in it.
  const GestureInfo& ended = Last(Kind::FingerSwipeEnded);
  EXPECT_EQ(ended.swipe, SwipeDirection::Up);
  EXPECT_FLOAT_EQ(ended.swipeLength, 200.0f);
  EXPECT_EQ(ended.swipeVector, Vector2(0, 200));
}

TEST_F(OneFingerTest, PerFrameReportsCarryTheFrameMovement) {
  Down(1, 100, 100)();
  Step();
  Move(1, 140, 100)();
  Step();
  EXPECT_EQ(Last(Kind::FingerSwiped).swipe, SwipeDirection::Right);
  EXPECT_EQ(Last(Kind::FingerSwiped).swipeVector, Vector2(40, 0));
  EXPECT_EQ(Last(Kind::FingerHeld).swipe, SwipeDirection::Right);
  // The begin report carries no direction, although FingerSwiped of the same frame already says
  // Right.
  EXPECT_EQ(Last(Kind::FingerSwipeBegan).swipe, SwipeDirection::None);
  Move(1, 140, 60)();
  Step();
  // The direction comes from this frame's movement, (0, -40). Measured from the touch-down it
  // would be (40, -40), a diagonal, and give Other.
  EXPECT_EQ(Last(Kind::FingerSwiped).swipe, SwipeDirection::Down);
  EXPECT_EQ(Last(Kind::FingerHeld).deltaPosition, Vector2(0, -40));
}

TEST_F(OneFingerTest, StillRadiusIsInclusive) {
  struct Case {
    float x;
    const char* reports;
  };
  for (const Case& c :
       {Case{125.0f, "FingerHeld"}, Case{125.01f, "FingerSwipeBegan FingerSwiped FingerHeld"}}) {
    SCOPED_TRACE(c.x);
    Down(1, 100, 100)();
    Step();
    Move(1, c.x, 100)();
    EXPECT_EQ(Step(), c.reports);
    // The lift and one more frame empty the slot, so the next case can use finger 1 again as a new
    // touch.
    Up(1)();
    Steps(2);
  }
}

TEST_F(OneFingerTest, LiftingAsItLeavesTheRadiusReportsTheWholeSwipe) {
  Down(1, 100, 100)();
  Step();
  // The finger leaves the radius and lifts in one frame, so the swipe has to begin, report and end
  // within that frame; no FingerHeld follows.
  Set(1, TouchPhase::Ended, 60, 100)();
  EXPECT_EQ(Step(), "FingerSwipeBegan FingerSwiped FingerSwipeEnded FingerEnded");
  EXPECT_EQ(Last(Kind::FingerSwiped).swipe, SwipeDirection::Left);
  EXPECT_EQ(Last(Kind::FingerSwipeEnded).swipeVector, Vector2(-40, 0));
  EXPECT_FLOAT_EQ(Last(Kind::FingerSwipeEnded).swipeLength, 40.0f);
}

TEST_F(OneFingerTest, CancelWhileSwipingEndsWithoutSwipeEnd) {
  ExpectFrames({
      {Down(1, 100, 100), "FingerBegan FingerHeld"},
      {Move(1, 200, 100), "FingerSwipeBegan FingerSwiped FingerHeld"},
      {Set(1, TouchPhase::Canceled, 210, 100), "FingerCanceled FingerEnded"},
  });
  // FingerCanceled carries no elapsed time; the FingerEnded that follows it has the real one.
  EXPECT_EQ(Last(Kind::FingerCanceled).actionTime, 0.0f);
  EXPECT_FLOAT_EQ(Last(Kind::FingerEnded).actionTime, 2 * kDt);
  EXPECT_EQ(Step(), "");
}

TEST_F(OneFingerTest, SwipeDirections) {
  struct Case {
    Vector2 movement;
    SwipeDirection direction;
  };
  // The larger component divided by the length must reach 0.85: (10, -7) gives 10 / 12.2 = 0.82
  // and is Other, (10, -6) gives 10 / 11.7 = 0.86 and is Right. No movement has no direction and
  // is Other too.
  const Case cases[] = {
      {{10, 10}, SwipeDirection::Other},   {{1, 10}, SwipeDirection::Up},
      {{-10, 1}, SwipeDirection::Left},    {{0, 0}, SwipeDirection::Other},
      {{0, -5}, SwipeDirection::Down},     {{5, 0}, SwipeDirection::Right},
      {{-10, -10}, SwipeDirection::Other}, {{10, -7}, SwipeDirection::Other},  // 35 degrees off the axis
      {{10, -6}, SwipeDirection::Right},  // 31 degrees: still within 0.85
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.movement.ToString());
    EXPECT_EQ(gestures->GetSwipeDirection({100, 100}, Vector2(100, 100) + c.movement), c.direction);
  }
}

TEST_F(OneFingerTest, ASecondFingerRestartsTheFirstFingersElapsedTime) {
  Down(1, 100, 100)();
  // Finger 1 is now seven frames old, so a clock that was not restarted would read 9 * kDt in the
  // checks below.
  Steps(8);
  Down(2, 500, 500)();
  Step();
  Step();
  // Finger 1's clock restarted when finger 2 touched down a frame ago.
  for (const Report& r : last) {
    if (r.kind == Kind::FingerHeld && r.info->fingerIndex == 1) {
      EXPECT_FLOAT_EQ(r.info->actionTime, kDt);
    }
  }
}

}  // namespace
}  // namespace input::testing
