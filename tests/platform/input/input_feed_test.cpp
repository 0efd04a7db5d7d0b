// Frame-by-frame behaviour of touches as fed through InputFeed and read through Input.
#include "platform/input/input_feed.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/reset.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

// Length of one test frame in seconds. The tap timing tests count in these steps.
constexpr float kDt = 0.1f;

// Fed events wait until BeginFrame, and Input shows their effect only after it. Each test
// therefore feeds first, then calls Frame, then reads.
class InputFeedTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetInputForTests(); }
  void TearDown() override { ResetInputForTests(); }
  static void Frame(float dt = kDt) { InputFeed::BeginFrame(dt); }
  // One quick tap: down in one frame, up in the next.
  static void Tap(Vector2 at) {
    InputFeed::TouchDown(0, at);
    Frame();
    InputFeed::TouchUp(0);
    Frame();
  }
  // Reads the count while the finger is down, then lifts it. The lift uses up a frame, so two
  // calls in a row are one frame, 0.1 s, apart from lift to touch.
  static int TapCountOfNextTouch(Vector2 at) {
    InputFeed::TouchDown(0, at);
    Frame();
    const int count = Input::GetTouch(0).tapCount;
    InputFeed::TouchUp(0);
    Frame();
    return count;
  }
  // Lets time pass without input. The next touch needs a frame of its own, so n idle frames make a
  // gap of (n + 1) * 0.1 s since the lift.
  static void Idle(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }
  LogCapture log;
};

// One frame: what to feed before it, where null feeds nothing, and what the first touch must look
// like after it.
struct TouchRow {
  std::function<void()> feed;
  int count;
  TouchPhase phase;
  Vector2 position;
  Vector2 delta;
  float deltaTime;
};

// Plays the rows as consecutive frames on one shared input state, so their order matters. Every
// row expects finger 0 and a tap count of 1, so a scenario must not contain a second quick tap
// nearby.
void ExpectRows(const std::vector<TouchRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "frame " << i + 1);
    const auto& row = rows[i];
    if (row.feed) row.feed();
    InputFeed::BeginFrame(kDt);
    ASSERT_EQ(Input::touchCount(), row.count);
    // With no touch there is nothing to read, and GetTouch(0) would throw.
    if (row.count == 0) continue;
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, row.phase);
    EXPECT_EQ(t.position.x, row.position.x);
    EXPECT_EQ(t.position.y, row.position.y);
    EXPECT_EQ(t.deltaPosition.x, row.delta.x);
    EXPECT_EQ(t.deltaPosition.y, row.delta.y);
    EXPECT_FLOAT_EQ(t.deltaTime, row.deltaTime);
    EXPECT_EQ(t.tapCount, 1);
  }
}

// Follows one finger through its whole life. The first frame has no earlier one to compare with,
// so its delta and deltaTime are zero, and the Ended frame still lists the touch before it
// disappears.
TEST_F(InputFeedTest, TouchPhasesDownStillMovedStillUpGone) {
  ExpectRows({
      {[] {
         InputFeed::TouchDown(0, {10, 20});
       },
       1,
       TouchPhase::Began,
       {10, 20},
       {0, 0},
       0.0f},
      {nullptr, 1, TouchPhase::Stationary, {10, 20}, {0, 0}, kDt},
      {[] {
         InputFeed::TouchMove(0, {15, 18});
       },
       1,
       TouchPhase::Moved,
       {15, 18},
       {5, -2},
       kDt},
      {[] {
         // A move to the place the finger is already at counts as Stationary, not Moved.
         InputFeed::TouchMove(0, {15, 18});
       },
       1,
       TouchPhase::Stationary,
       {15, 18},
       {0, 0},
       kDt},
      {[] {
         // Two moves before one frame merge: only the last position shows, and the delta runs from
         // the previous frame, (30 - 15, 28 - 18) = (15, 10).
         InputFeed::TouchMove(0, {20, 18});
         InputFeed::TouchMove(0, {30, 28});
       },
       1,
       TouchPhase::Moved,
       {30, 28},
       {15, 10},
       kDt},
      {[] { InputFeed::TouchUp(0); }, 1, TouchPhase::Ended, {30, 28}, {0, 0}, kDt},
      {nullptr, 0, {}, {}, {}, 0.0f},
  });
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// Phases are not merged the way moves are. Down, move and up fed together take three frames, so a
// script that polls once per frame cannot miss a very short tap.
TEST_F(InputFeedTest, EventsFedBetweenTwoFramesAreReportedOnePerFrame) {
  ExpectRows({
      {[] {
         InputFeed::TouchDown(0, {1, 1});
         InputFeed::TouchMove(0, {4, 5});
         InputFeed::TouchUp(0);
       },
       1,
       TouchPhase::Began,
       {1, 1},
       {0, 0},
       0.0f},
      {nullptr, 1, TouchPhase::Moved, {4, 5}, {3, 4}, kDt},
      {nullptr, 1, TouchPhase::Ended, {4, 5}, {0, 0}, kDt},
      {nullptr, 0, {}, {}, {}, 0.0f},
  });
}

// SetTouch states the phase directly and needs no Began before it. A finger seen for the first
// time has zero delta and deltaTime whatever its phase.
TEST_F(InputFeedTest, ExplicitTouchesMayFirstAppearMovedOrEnded) {
  ExpectRows({
      {[] {
         InputFeed::SetTouch(0, TouchPhase::Moved, {7, 8});
       },
       1,
       TouchPhase::Moved,
       {7, 8},
       {0, 0},
       0.0f},
      {[] {
         InputFeed::SetTouch(0, TouchPhase::Moved, {9, 8});
       },
       1,
       TouchPhase::Moved,
       {9, 8},
       {2, 0},
       kDt},
      {nullptr, 1, TouchPhase::Stationary, {9, 8}, {0, 0}, kDt},
      {[] {
         // The cancel carries a new position, so its frame still reports the movement from (9, 8)
         // to (9, 9).
         InputFeed::SetTouch(0, TouchPhase::Canceled, {9, 9});
       },
       1,
       TouchPhase::Canceled,
       {9, 9},
       {0, 1},
       kDt},
      {nullptr, 0, {}, {}, {}, 0.0f},
      {[] {
         InputFeed::SetTouch(0, TouchPhase::Ended, {3, 3});
       },
       1,
       TouchPhase::Ended,
       {3, 3},
       {0, 0},
       0.0f},
      {nullptr, 0, {}, {}, {}, 0.0f},
  });
}

// The index passed to GetTouch is a place in the list, not a finger id. Finger 5 keeps its place
// during its Ended frame; once it is gone the others move up, so an index may mean another finger
// in the next frame.
TEST_F(InputFeedTest, SeveralFingersKeepTheOrderTheyAppearedIn) {
  InputFeed::TouchDown(5, {100, 100});
  InputFeed::TouchDown(2, {200, 100});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  InputFeed::TouchUp(5);
  InputFeed::TouchDown(7, {300, 100});
  Frame();
  const auto all = Input::touches();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].fingerId, 5);
  EXPECT_EQ(all[0].phase, TouchPhase::Ended);
  EXPECT_EQ(all[1].fingerId, 2);
  EXPECT_EQ(all[1].phase, TouchPhase::Stationary);
  EXPECT_EQ(all[2].fingerId, 7);
  EXPECT_EQ(all[2].phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 7);
  EXPECT_THROW((void)Input::GetTouch(2), IndexOutOfRangeError);
  EXPECT_THROW((void)Input::GetTouch(-1), IndexOutOfRangeError);

  // Works at once on what Input reports, without a new frame: the second finger is hidden and its
  // index is out of range.
  Input::multiTouchEnabled = false;
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches().size(), 1u);
  EXPECT_THROW((void)Input::GetTouch(1), IndexOutOfRangeError);
}

TEST_F(InputFeedTest, MovingOrLiftingAFingerThatIsNotDownWarnsAndDoesNothing) {
  InputFeed::TouchMove(3, {1, 1});
  InputFeed::TouchUp(3);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, "touch 3"), 2u);
  // Fed after a pending down, the same calls are fine.
  InputFeed::TouchDown(3, {1, 1});
  InputFeed::TouchUp(3);
  // Checked without another Frame: a move or lift is judged when it is fed, and the waiting down
  // already counts as a finger on the screen.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

// A touch continues the chain if it comes soon after the last lift and close to where that lift
// was. Otherwise counting starts again at 1.
TEST_F(InputFeedTest, TapCountsContinueOnlyWhenSoonAndNear) {
  EXPECT_EQ(TapCountOfNextTouch({100, 100}), 1);
  Idle(2);  // 0.3 s from the lift to the next touch
  EXPECT_EQ(TapCountOfNextTouch({120, 110}), 2);
  EXPECT_EQ(TapCountOfNextTouch({100, 100}), 3);
  // Too far: 41 pixels from the last lift.
  EXPECT_EQ(TapCountOfNextTouch({141, 100}), 1);
  // 40 pixels from the last lift still continues the chain, while the 41 above broke it. Distance
  // is measured from the latest tap, not from the first.
  EXPECT_EQ(TapCountOfNextTouch({141, 140}), 2);
  // Too late: 0.6 s.
  Idle(5);
  EXPECT_EQ(TapCountOfNextTouch({141, 140}), 1);
  // Exactly 0.5 s still counts.
  Idle(4);
  EXPECT_EQ(TapCountOfNextTouch({141, 140}), 2);
}

// The count is fixed when the finger goes down: neither the move nor the cancel changes the 2. The
// cancel only keeps the next touch from becoming number 3.
TEST_F(InputFeedTest, TapCountIsKeptWhileTheTouchLastsAndACancelEndsTheChain) {
  Tap({50, 50});
  InputFeed::TouchDown(0, {50, 50});
  Frame();
  InputFeed::TouchMove(0, {60, 60});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
  InputFeed::SetTouch(0, TouchPhase::Canceled, {60, 60});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
  EXPECT_EQ(TapCountOfNextTouch({60, 60}), 1);
}

TEST_F(InputFeedTest, TheMouseFollowsThePrimaryTouch) {
  InputFeed::SetMousePosition({5, 5});
  Frame();
  // Expected mouse after one frame: its position, then whether button 0 is held, went down in this
  // frame or went up in this frame.
  struct Row {
    std::function<void()> feed;
    Vector2 mouse;
    bool held, down, up;
  };
  const std::vector<Row> rows = {
      {[] {
         InputFeed::TouchDown(0, {200, 300});
       },
       {200, 300},
       true,
       true,
       false},
      {[] {
         InputFeed::TouchMove(0, {210, 300});
       },
       {210, 300},
       true,
       false,
       false},
      {[] {
         // A second finger neither moves the mouse nor presses again while the first one is down.
         InputFeed::TouchDown(1, {400, 400});
       },
       {210, 300},
       true,
       false,
       false},
      {[] {
         InputFeed::TouchMove(1, {450, 400});
       },
       {210, 300},
       true,
       false,
       false},
      {[] { InputFeed::TouchUp(0); }, {210, 300}, false, false, true},
      // The second finger is not the primary one: the mouse stays where the first finger left.
      {[] {
         InputFeed::TouchMove(1, {460, 400});
       },
       {210, 300},
       false,
       false,
       false},
      {[] { InputFeed::TouchUp(1); }, {210, 300}, false, false, false},
      {nullptr, {210, 300}, false, false, false},
      {[] {
         InputFeed::TouchDown(2, {10, 20});
       },
       {10, 20},
       true,
       true,
       false},
      // Appearing and ending in one frame: button down now, up in the next frame.
      {[] { InputFeed::TouchUp(2); }, {10, 20}, false, false, true},
      {[] {
         // This touch is already over when it first appears. The button still needs a frame for
         // down and one for up, so the next row feeds nothing and expects the release.
         InputFeed::SetTouch(4, TouchPhase::Ended, {30, 40});
       },
       {30, 40},
       true,
       true,
       false},
      {nullptr, {30, 40}, false, false, true},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "row " << i);
    if (rows[i].feed) rows[i].feed();
    Frame();
    EXPECT_EQ(Input::mousePosition().x, rows[i].mouse.x);
    EXPECT_EQ(Input::mousePosition().y, rows[i].mouse.y);
    EXPECT_EQ(Input::mousePosition().z, 0.0f);
    EXPECT_EQ(Input::GetMouseButton(0), rows[i].held);
    EXPECT_EQ(Input::GetMouseButtonDown(0), rows[i].down);
    EXPECT_EQ(Input::GetMouseButtonUp(0), rows[i].up);
  }
}

// The pointer jumps from (0, 0) to (500, 500) when the finger lands, and that must not turn a
// camera or drag a view.
TEST_F(InputFeedTest, PuttingAFingerDownIsNotAMouseMovement) {
  InputFeed::SetMousePosition({0, 0});
  Frame();
  InputFeed::TouchDown(0, {500, 500});
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  InputFeed::TouchMove(0, {520, 490});
  Frame();
  // The axis gives a tenth of the pixel movement: 20 pixels right is 2.0, and 10 pixels down is
  // -1.0.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
}

// A touch is not the mouse: the mouse's first placement after a touch moved the pointer is a
// jump, and only its later placements are movements. A placement while a touch lasts is
// overridden by the touch, whose movement still counts.
TEST_F(InputFeedTest, TheMouseAfterATouchJumpsBeforeItMoves) {
  InputFeed::SetMousePosition({100, 100});
  Frame();
  InputFeed::TouchDown(0, {800, 150});
  Frame();
  InputFeed::TouchMove(0, {810, 150});
  // Fed during the touch, so the finger wins: the mouse is at 810, and the axis shows the finger's
  // 10 pixels as 1.0.
  InputFeed::SetMousePosition({0, 0});
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
  EXPECT_EQ(Input::mousePosition().x, 810.0f);
  InputFeed::TouchUp(0);
  Frame();
  // The first of these frames shows the touch as Ended and the second has none left, so the
  // placement below meets no touch.
  Frame();
  InputFeed::SetMousePosition({500, 400});
  Frame();
  EXPECT_EQ(Input::mousePosition().x, 500.0f);
  // The mouse went from x = 810 to 500, yet the axes stay at zero because this is its first
  // placement since the touch.
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
  // Now there is an earlier mouse placement to measure from: 100 pixels right gives 10.0, and 10
  // down gives -1.0.
  InputFeed::SetMousePosition({600, 390});
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 10.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
}

// The touch itself is still reported; only its effect on the mouse position and button is switched
// off.
TEST_F(InputFeedTest, WithoutMouseSimulationTouchesLeaveTheMouseAlone) {
  Input::simulateMouseWithTouches = false;
  InputFeed::SetMousePosition({5, 6});
  InputFeed::TouchDown(0, {200, 300});
  Frame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::mousePosition().x, 5.0f);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputFeedTest, ResetForgetsTouchesAndSwitches) {
  InputFeed::TouchDown(0, {1, 1});
  InputFeed::SetKey(KeyCode::Space, true);
  Frame();
  Input::multiTouchEnabled = false;
  // Takes effect at once: touches, held keys and the multi-touch switch are back to their defaults
  // before any new frame.
  InputFeed::Reset();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::multiTouchEnabled);
  // One more frame shows that no event left in the queue brings the touch back.
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace engine
