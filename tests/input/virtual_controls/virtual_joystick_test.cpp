// The on-screen joystick: layout, the axis and its limits, reports, the dynamic joystick, the
// reserved zone, drawing and the direct actions.
#include "input/virtual_controls/virtual_joystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/character_controller.h"
#include "tests/input/virtual_controls/control_fixture.h"

namespace input::testing {
namespace {

// The default joystick's centre in screen pixels on 1024 x 768.
constexpr float kCx = 130.0f, kCy = 130.0f;

void ExpectVector(const engine::Vector2& actual, const engine::Vector2& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class JoystickTest : public ControlTest {
 protected:
  JoystickTest() : joystick(AddJoystick()) { Step(); }

  // Touches the centre, then moves the finger by (dx, dy) pixels; returns the move frame's reports.
  std::string Push(float dx, float dy, int finger = 1) {
    // Uses two frames: the joystick takes the finger at the centre, then the finger moves. The
    // first frame's StickTouchBegan is not returned, and the finger is left down, so a test that
    // needs a release must send it. Push(60, 0) returns "StickMoveBegan StickMoved".
    engine::InputFeed::TouchDown(finger, {kCx, kCy});
    Step();
    engine::InputFeed::TouchMove(finger, {kCx + dx, kCy + dy});
    return Step();
  }

  VirtualJoystick& joystick;
};

// ---- Layout ----

struct LayoutCase {
  std::string name;
  std::function<void(VirtualJoystick&)> set;
  engine::Vector2 anchorPoint;
  engine::Rect zone;
  engine::Rect deadZone;
};

// The default centre stands zone radius plus thumb radius from the edges: 100 + 30 = 130 from the
// left and 768 - 130 = 638 down. A thumb kept inside needs no margin, so top right gives 1024 -
// 100 = 924 and 100. The zone runs 100 either way from the centre and the dead zone 20: 638 - 100
// = 538, 638 - 20 = 618. Without an anchor the centre is the offset itself, so (300, 200) puts the
// zone at (200, 100).
TEST_F(JoystickTest, LaysOutByAnchorRadiiAndOffset) {
  const std::vector<LayoutCase> cases = {
      {"defaults", [](VirtualJoystick&) {}, {130, 638}, {30, 538, 200, 200}, {110, 618, 40, 40}},
      {"top right, thumb kept inside",
       [](VirtualJoystick& j) {
         j.set_KeepThumbInside(true);
         j.set_Anchor(JoystickAnchor::TopRight);
       },
       {924, 100},
       {824, 0, 200, 200},
       {904, 80, 40, 40}},
      {"middle centre, radius 50",
       [](VirtualJoystick& j) {
         j.set_StickRadius(50);
         j.set_Anchor(JoystickAnchor::MiddleCenter);
       },
       {512, 384},
       {462, 334, 100, 100},
       {492, 364, 40, 40}},
      {"offset moves the zone at once",
       [](VirtualJoystick& j) {
         j.set_Offset({100, -50});
       },
       {130, 638},
       {130, 488, 200, 200},
       {210, 568, 40, 40}},
      {"no anchor: the offset alone",
       [](VirtualJoystick& j) {
         j.set_Offset({300, 200});
         j.set_Anchor(JoystickAnchor::None);
       },
       {0, 0},
       {200, 100, 200, 200},
       {280, 180, 40, 40}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualJoystick& j = AddJoystick("Layout " + c.name);
    Step();
    // Applied after the first frame and checked without another, so the setters must redo the
    // layout themselves.
    c.set(j);
    EXPECT_EQ(j.anchorPoint, c.anchorPoint);
    EXPECT_EQ(j.zoneRect, c.zone);
    EXPECT_EQ(j.deadZoneRect, c.deadZone);
  }
}

// An offset of -50 moves the zone up, which is +50 in touch coordinates. The zone's centre is then
// 638 - 50 = 588 from the top and 768 - 588 = 180 from the bottom, the point touched here.
TEST_F(JoystickTest, AMovedStaticJoystickTakesTouchesWhereItsZoneIsDrawn) {
  joystick.set_Offset({100, -50});
  engine::InputFeed::TouchDown(1, {kCx + 100, kCy + 50});
  EXPECT_EQ(Step(), "StickTouchBegan");
  EXPECT_EQ(Drawn("zone").at(0).rect, joystick.zoneRect);
}

// ---- The axis ----

struct AxisCase {
  std::string name;
  std::function<void(VirtualJoystick&)> set;
  engine::Vector2 push;  // pixels from the centre
  engine::Vector2 thumb;
  engine::Vector2 axis;
};

// The axis points along the thumb offset, and its length is (distance - dead zone) / (reach - dead
// zone), held to 0..1. At 60 that is (60 - 20) / (100 - 20) = 0.5. A thumb kept inside reaches
// only 100 - 30 = 70, so 70 already gives 50 / 50 = 1. A disabled axis is removed before the
// length is taken: a push of (60, 60) counts as 60 and gives 0.5, where its diagonal of about 85
// would give about 0.57.
TEST_F(JoystickTest, TurnsTheThumbOffsetIntoAnAxisOfLengthAtMostOne) {
  const auto none = [](VirtualJoystick&) {};
  const auto keepInside = [](VirtualJoystick& j) { j.set_KeepThumbInside(true); };
  const std::vector<AxisCase> cases = {
      {"inside the dead zone", none, {20, 0}, {20, 0}, {0, 0}},
      {"offset 60", none, {60, 0}, {60, 0}, {0.5f, 0}},
      {"offset 60 upward", none, {0, 60}, {0, 60}, {0, 0.5f}},
      {"offset 100", none, {100, 0}, {100, 0}, {1, 0}},
      {"beyond the zone: clamped", none, {150, 0}, {100, 0}, {1, 0}},
      {"diagonal", none, {60, 80}, {60, 80}, {0.6f, 0.8f}},
      {"kept inside: 70 is full", keepInside, {70, 0}, {70, 0}, {1, 0}},
      {"kept inside: the thumb stops at 70", keepInside, {100, 0}, {70, 0}, {1, 0}},
      {"kept inside by the field alone",
       [](VirtualJoystick& j) { j.keepThumbInside = true; },
       {100, 0},
       {70, 0},
       {1, 0}},
      {"kept inside, thumb radius field changed later",
       [](VirtualJoystick& j) {
         j.set_KeepThumbInside(true);
         // Written past the setter, so the reach has to come from the current radius: 100 - 50 =
         // 50, and the axis is (50 - 20) / (50 - 20) = 1.
         j.thumbRadius = 50;
       },
       {100, 0},
       {50, 0},
       {1, 0}},
      {"x inverted", [](VirtualJoystick& j) { j.xInverted = true; }, {60, 0}, {60, 0}, {-0.5f, 0}},
      {"y inverted", [](VirtualJoystick& j) { j.yInverted = true; }, {0, 60}, {0, 60}, {0, -0.5f}},
      {"x axis disabled", [](VirtualJoystick& j) { j.xAxisEnabled = false; }, {60, 60}, {0, 60}, {0, 0.5f}},
      {"y axis disabled", [](VirtualJoystick& j) { j.yAxisEnabled = false; }, {60, 60}, {60, 0}, {0.5f, 0}},
      // Degenerate settings give a zero axis, never NaN or a reversed one.
      {"dead zone at the reach", [](VirtualJoystick& j) { j.deadZone = 100; }, {100, 0}, {100, 0}, {0, 0}},
      {"dead zone beyond the reach",
       [](VirtualJoystick& j) { j.deadZone = 150; },
       {100, 0},
       {100, 0},
       {0, 0}},
      {"kept inside, thumb as wide as the zone",
       [](VirtualJoystick& j) {
         j.set_KeepThumbInside(true);
         j.thumbRadius = 120;
       },
       {60, 0},
       {0, 0},
       {0, 0}},
  };
  int finger = 10;
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualJoystick& j = AddJoystick("Axis " + c.name);
    j.set_Offset({300, 0});  // clear of the fixture's joystick
    Step();
    c.set(j);
    // Turns the centre from top-down layout coordinates into bottom-up touch coordinates; with the
    // default anchor point x is 130 + 300 = 430 and y is 768 - 638 - 0 = 130.
    const engine::Vector2 centre(j.anchorPoint.x + j.center.x, 768 - j.anchorPoint.y - j.center.y);
    engine::InputFeed::TouchDown(finger, centre);
    Step();
    engine::InputFeed::TouchMove(finger, centre + c.push);
    Step();
    ExpectVector(j.thumbOffset, c.thumb);
    ExpectVector(j.StickAxis(), c.axis);
    // Catches 0 / 0 when the dead zone equals the reach; the next check allows for rounding on a
    // full-length axis.
    EXPECT_FALSE(std::isnan(j.stickAxis.x) || std::isnan(j.stickAxis.y));
    EXPECT_LE(j.stickAxis.magnitude(), 1.0f + 1e-5f);
    engine::InputFeed::TouchUp(finger++);
    Step();
    // The next case puts its joystick at about the same place, so this one must be gone or it
    // would take the next finger too.
    j.gameObject().SetActive(false);
  }
}

TEST_F(JoystickTest, ADeadZoneAtTheReachReportsNoMovement) {
  joystick.deadZone = 100;
  EXPECT_EQ(Push(100, 0), "");
  EXPECT_EQ(Step(), "");
}

TEST_F(JoystickTest, AThumbSetBeyondTheZoneStillGivesAnAxisOfLengthOne) {
  joystick.thumbInertia = true;
  joystick.set_NormalizedThumb({1, 1});  // a corner: 141 from the centre
  Step();
  EXPECT_NEAR(joystick.stickAxis.magnitude(), 1.0f, 1e-5f);
  ExpectVector(joystick.NormalizedThumb(), joystick.thumbOffset / 100.0f);
  // Each component is clamped on its own: 2 becomes 1 and then 100 pixels, while -0.5 gives -50.
  // The range is thus a square, which is why the corner lies beyond the round zone.
  joystick.set_NormalizedThumb({2, -0.5f});
  ExpectVector(joystick.thumbOffset, {100, -50});
}

TEST_F(JoystickTest, ValueIsSpeedTimesAxisOrApproachesItBySmoothing) {
  joystick.speed = {10, 4};
  Push(60, 80);
  ExpectVector(joystick.StickValue(), {6, 3.2f});

  joystick.smoothValue = true;
  joystick.set_Smoothing({2, 2});
  engine::InputFeed::TouchMove(1, {kCx, kCy + 100});  // target value (0, 4)
  // Each frame covers 1 / divisor of the remaining gap. With 2 that halves it: x goes 6, 3, 1.5,
  // 0.75 toward 0 and y goes 3.2, 3.6, 3.8, 3.9 toward 4.
  const std::vector<engine::Vector2> expected = {{3, 3.6f}, {1.5f, 3.8f}, {0.75f, 3.9f}};
  for (const engine::Vector2& value : expected) {
    Step();
    ExpectVector(joystick.stickValue, value);
  }
}

TEST_F(JoystickTest, SmoothingDivisorsBelowOneActAsOneAndNeverOvershoot) {
  joystick.set_Smoothing({0, 0.5f});
  ExpectVector(joystick.Smoothing(), {1, 1});
  joystick.set_Smoothing({-3, 50});
  ExpectVector(joystick.Smoothing(), {1, 50});

  // Set past the accessor, a divisor of 0.25 still neither overshoots nor diverges.
  joystick.smoothValue = true;
  // Used as it stands, 0.25 would cover four times the gap: from 0 toward 10 it would land on 40,
  // then on -80. Held to 1, the value reaches 10 in the first frame and stays.
  joystick.smoothing = {0.25f, 0.4f};
  joystick.speed = {10, 10};
  Push(100, 0);
  for (int frame = 0; frame < 20; ++frame) {
    SCOPED_TRACE(frame);
    ExpectVector(joystick.stickValue, {10, 0});
    Step();
  }
}

// ---- Reports ----

TEST_F(JoystickTest, ReportsTouchMoveAndOneMoveEnd) {
  // The thumb crosses the dead zone's 20 pixels outward twice. A move begins and reports in the
  // same frame, and coming back to 10 ends it while the touch goes on. Lifting mid-move sends the
  // touch end before the move end, and the quiet frames after it check that neither comes again.
  ExpectFrames({
      {Down(1, kCx, kCy), "StickTouchBegan"},
      {Move(1, kCx + 60, kCy), "StickMoveBegan StickMoved"},
      {Hold, "StickMoved"},
      {Move(1, kCx + 10, kCy), "StickMoveEnded"},  // back in the dead zone
      {Move(1, kCx - 60, kCy), "StickMoveBegan StickMoved"},
      {Up(1), "StickTouchEnded StickMoveEnded"},
      {Hold, ""},
      {Hold, ""},
  });
}

TEST_F(JoystickTest, ReportsCarryTheJoystickItsAxisAndValue) {
  joystick.speed = {2, 2};
  Push(60, 0);
  ASSERT_EQ(last.size(), 2u);
  const StickEventInfo& info = last[1].stick;
  EXPECT_EQ(info.joystickName, MoveJoystickName);
  ExpectVector(info.joystickAxis, {0.5f, 0});
  ExpectVector(info.joystickValue, {1, 0});
  EXPECT_EQ(info.joystick.Get(), &joystick);
  EXPECT_NEAR(info.GetAngle(true), 90.0f, 1e-3f);
}

// Listens as the pet controls do: only to the joystick named MoveJoystickName.
class MoveListener : public engine::Script {
 public:
  ENGINE_COMPONENT(MoveListener)
  void OnEnable() override {
    // The events are shared by all joysticks, so the handlers added here are removed in OnDisable
    // with the same object and method pair; one left behind would call a listener that may be
    // gone.
    VirtualJoystick::StickMoved.Add({this, &MoveListener::OnStickMoved});
    VirtualJoystick::StickMoveEnded.Add({this, &MoveListener::OnStickMoveEnded});
  }
  void OnDisable() override {
    VirtualJoystick::StickMoved.Remove({this, &MoveListener::OnStickMoved});
    VirtualJoystick::StickMoveEnded.Remove({this, &MoveListener::OnStickMoveEnded});
  }
  void OnStickMoved(const StickEventInfo& info) {
    if (info.joystickName == MoveJoystickName) axes.push_back(info.joystickAxis);
  }
  void OnStickMoveEnded(const StickEventInfo& info) {
    if (info.joystickName == MoveJoystickName) ++ends;
  }
  std::vector<engine::Vector2> axes;
  int ends = 0;
};

TEST_F(JoystickTest, AListenerFilteringOnTheNameGetsOnlyItsJoystick) {
  MoveListener& listener = world.Create("Pet").AddComponent<MoveListener>();
  VirtualJoystick& other = AddJoystick("Other");
  other.set_Anchor(JoystickAnchor::BottomRight);  // centre (894, 130)
  Step();
  engine::InputFeed::TouchDown(1, {kCx, kCy});
  engine::InputFeed::TouchDown(2, {894, kCy});
  Step();
  engine::InputFeed::TouchMove(1, {kCx + 60, kCy});
  engine::InputFeed::TouchMove(2, {894, kCy + 90});
  // Two frames with both sticks pushed, then three with only the second: the listener must get 2
  // moves, and Other reports 2 + 3 = 5. Had its reports slipped through, an axis of (90 - 20) / 80
  // = 0.875 upward would appear in the listener's list.
  Steps(2);
  engine::InputFeed::TouchUp(1);
  Steps(3);

  ASSERT_EQ(listener.axes.size(), 2u);
  for (const engine::Vector2& axis : listener.axes) {
    ExpectVector(axis, {0.5f, 0});
    EXPECT_NEAR(axis.magnitude(), 0.5f, 1e-5f);
  }
  EXPECT_EQ(listener.ends, 1);
  EXPECT_GE(
      std::count_if(Journal().begin(), Journal().end(),
                    [](const ControlReport& r) { return r.control == "Other" && r.kind == "StickMoved"; }),
      5);
}

TEST_F(JoystickTest, WithoutEventInteractionsOnlyTheTouchesAndTheMoveEndAreReported) {
  struct Case {
    JoystickInteraction interaction;
    // Expected reports of the frame that pushes the thumb. The touch and move-end reports do not
    // depend on the setting, so under PollOnly and DirectAction a StickMoveEnded comes with no
    // StickMoveBegan before it.
    std::string moving;
  };
  const std::vector<Case> cases = {{JoystickInteraction::Events, "StickMoveBegan StickMoved"},
                                   {JoystickInteraction::DirectActionAndEvents, "StickMoveBegan StickMoved"},
                                   {JoystickInteraction::PollOnly, ""},
                                   {JoystickInteraction::DirectAction, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.interaction));
    joystick.set_Interaction(c.interaction);
    ExpectFrames({
        {Down(1, kCx, kCy), "StickTouchBegan"},
        {Move(1, kCx + 60, kCy), c.moving},
        {Up(1), "StickTouchEnded StickMoveEnded"},
        {Hold, ""},
    });
    ExpectVector(joystick.stickAxis, {0, 0});
  }
}

TEST_F(JoystickTest, CaptureNeedsAFingerStrictlyInsideTheZone) {
  // The zone's radius is 100, so 100 misses and 99 hits. At 99 the thumb is past the dead zone at
  // once, which puts the touch and the move in one frame. When finger 3 takes over, the move
  // simply goes on: no second StickMoveBegan, and finger 2 no longer counts.
  ExpectFrames({
      {Down(1, kCx + 100, kCy), ""},  // exactly on the edge
      {Up(1), ""},
      {Down(2, kCx + 99, kCy), "StickTouchBegan StickMoveBegan StickMoved"},  // held in the same frame
      {Down(3, kCx, kCy - 50), "StickTouchBegan StickMoved"},                 // a second finger takes it over
      {Move(2, kCx + 99, kCy + 20), "StickMoved"},
  });
  EXPECT_EQ(joystick.fingerIndex, 3);
  ExpectVector(joystick.thumbOffset, {0, -50});
}

TEST_F(JoystickTest, ReleaseOutsideFreesTheJoystickWhenTheFingerLeavesTheZone) {
  // Exactly 100 from the centre already counts as outside, the same edge as for capture. Coming
  // back to 60 does not take the finger again, because capture happens only when a touch begins.
  joystick.releaseOutside = true;
  ExpectFrames({
      {Down(1, kCx, kCy), "StickTouchBegan"},
      {Move(1, kCx + 60, kCy), "StickMoveBegan StickMoved"},
      {Move(1, kCx + 100, kCy), "StickTouchEnded StickMoveEnded"},
      {Move(1, kCx + 60, kCy), ""},
      {Up(1), ""},
  });
}

TEST_F(JoystickTest, ATapOnTheJoystickReportsTappedThenTouchEnded) {
  ExpectFrames({
      {Down(1, kCx, kCy), "StickTouchBegan"},
      {Up(1), "StickTapped StickTouchEnded"},
      {Down(1, kCx, kCy), "StickTouchBegan"},
      {Up(1), "StickDoubleTapped StickTouchEnded"},
  });
}

TEST_F(JoystickTest, ADeactivatedJoystickIgnoresTouchesAndDoesNoFrameWork) {
  joystick.isActivated = false;
  ExpectFrames({
      {Down(1, kCx, kCy), ""},
      {Move(1, kCx + 60, kCy), ""},
      {Up(1), ""},
  });
  EXPECT_EQ(joystick.fingerIndex, -1);
}

TEST_F(JoystickTest, AReleasedThumbWithInertiaGlidesBackAndEndsTheMoveOnce) {
  joystick.thumbInertia = true;
  Push(60, 0);
  engine::InputFeed::TouchUp(1);
  Step();
  // The glide starts in the lift frame itself: with a decay of 2 per second and 1/16 s frames the
  // thumb keeps 1 - 0.125 = 0.875 of its offset, 52.5 of 60.
  ExpectVector(joystick.thumbOffset, {60 * (1 - 2 * kDt), 0});

  int frames = 0;
  // Can compare with exact zero because a thumb within 0.01 of the centre, 0.0001 squared, is set
  // to zero outright. That takes some 65 frames here, and the cap of 500 stops a glide that does
  // not settle.
  while (joystick.thumbOffset != engine::Vector2::zero && frames++ < 500) {
    const float before = joystick.thumbOffset.x;
    Step();
    if (joystick.thumbOffset.x != 0.0f) {
      EXPECT_FLOAT_EQ(joystick.thumbOffset.x, before * (1 - 2 * kDt));
    } else {
      EXPECT_LE(before * before, 0.0001f);
    }
  }
  Steps(2);
  EXPECT_EQ(std::count_if(Journal().begin(), Journal().end(),
                          [](const ControlReport& r) { return r.kind == "StickMoveEnded"; }),
            1);
}

TEST_F(JoystickTest, AFastDecayReturnsTheThumbWithoutReversingIt) {
  joystick.thumbInertia = true;
  joystick.set_ThumbDecay({40, -1});  // 40 x 1/16 s would carry the thumb 2.5 times past the centre
  ExpectVector(joystick.ThumbDecay(), {40, 0});
  Push(60, 0);
  engine::InputFeed::TouchUp(1);
  // Without a bound on the step the thumb would go to 60 x (1 - 2.5) = -90 in the first frame and
  // swing wider from there.
  for (int frame = 0; frame < 5; ++frame) {
    Step();
    EXPECT_GE(joystick.thumbOffset.x, 0.0f);
    EXPECT_LE(joystick.thumbOffset.x, 60.0f);
  }
  ExpectVector(joystick.thumbOffset, {0, 0});
}

// ---- Dynamic joystick ----

class DynamicJoystickTest : public ControlTest {
 protected:
  // Not derived from JoystickTest, whose constructor would run a frame on a joystick that is still
  // static.
  DynamicJoystickTest() : joystick(AddJoystick()) {
    joystick.isDynamic = true;  // scene data: the accessor is ignored while playing
    Step();
  }
  VirtualJoystick& joystick;
};

TEST_F(DynamicJoystickTest, AppearsCentredUnderATouchInItsArea) {
  joystick.dynamicArea = DynamicArea::LeftHalf;
  EXPECT_FALSE(joystick.isVisible);
  EXPECT_TRUE(Drawn("zone").empty());
  ExpectFrames({
      {Down(1, 512, 300), ""},  // x = half the width is not in the left half
      {Down(2, 700, 300), ""},
      {Down(3, 200, 300), ""},  // no StickTouchBegan for a dynamic joystick
  });
  EXPECT_TRUE(joystick.isVisible);
  EXPECT_EQ(joystick.fingerIndex, 3);
  EXPECT_EQ(joystick.anchor, JoystickAnchor::None);
  ExpectVector(joystick.anchorPoint, {0, 0});
  ExpectVector(joystick.center, {200, 468});
  EXPECT_EQ(joystick.zoneRect, engine::Rect(100, 368, 200, 200));
  EXPECT_EQ(Drawn("zone").at(0).rect, joystick.zoneRect);
  EXPECT_EQ(Reserved(joystick.zoneRect), 0) << "a dynamic joystick reserves nothing";

  ExpectFrames({
      {Move(3, 260, 300), "StickMoveBegan StickMoved"},
      {Up(3), "StickTouchEnded StickMoveEnded"},
  });
  EXPECT_FALSE(joystick.isVisible);
  EXPECT_TRUE(Drawn("zone").empty());
}

TEST_F(DynamicJoystickTest, AreasSplitTheScreenAtItsHalfInWholePixels) {
  // Odd sizes show the rounding: 1025 / 2 = 512 and 769 / 2 = 384. The comparisons tested on the
  // line are strict, so pixel 512 is refused by the right half just as the left half refuses 512
  // on a 1024 wide screen.
  engine::Screen::SetResolution(1025, 769);  // halves 512 and 384
  struct Case {
    DynamicArea area;
    engine::Vector2 touch;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {DynamicArea::FullScreen, {1000, 700}, true},       {DynamicArea::RightHalf, {512, 10}, false},
      {DynamicArea::RightHalf, {513, 10}, true},          {DynamicArea::TopHalf, {10, 385}, true},
      {DynamicArea::BottomHalf, {10, 384}, false},        {DynamicArea::TopLeftQuarter, {10, 700}, true},
      {DynamicArea::TopRightQuarter, {10, 700}, false},   {DynamicArea::BottomRightQuarter, {900, 10}, true},
      {DynamicArea::BottomLeftQuarter, {900, 10}, false}, {static_cast<DynamicArea>(9), {10, 10}, false},
  };
  int finger = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.area));
    joystick.dynamicArea = c.area;
    engine::InputFeed::TouchDown(finger, c.touch);
    Step();
    EXPECT_EQ(joystick.isVisible, c.accepted);
    engine::InputFeed::TouchUp(finger++);
    Step();
    EXPECT_FALSE(joystick.isVisible);
  }
}

// The end report over another control's area is ignored, but the finger is gone all the same:
// the joystick lets go of it in that frame rather than stay held (and moving) by no finger.
TEST_F(DynamicJoystickTest, AnEndOverAnotherControlsAreaStillFreesTheJoystickOnceTheFingerIsGone) {
  TouchGestureEngine::AddReservedArea({896, 640, 128, 128});  // screen x 896.., y ..128
  // The finger is dragged into that area before it lifts; those frames send no move, so the
  // joystick frees itself with StickTouchEnded alone. The second table shows that a new touch is
  // then taken normally.
  ExpectFrames({
      {Down(1, 300, 300), ""},
      {Move(1, 960, 64), ""},
      {Up(1), "StickTouchEnded"},
  });
  EXPECT_EQ(joystick.fingerIndex, -1);
  EXPECT_FALSE(joystick.isVisible);
  ExpectFrames({
      {Down(1, 300, 300), ""},
      {Up(1), "StickTapped StickTouchEnded"},
  });
  EXPECT_FALSE(joystick.isVisible);
}

TEST_F(DynamicJoystickTest, SettingIsDynamicWhilePlayingChangesNothing) {
  joystick.set_IsDynamic(false);
  EXPECT_TRUE(joystick.IsDynamic());
  EXPECT_FALSE(joystick.isVisible);
}

// ---- Reserved zone and drawing ----

TEST_F(JoystickTest, TheZoneIsReservedOnceAndTouchesOnItAreFlaggedForOtherListeners) {
  Steps(4);
  EXPECT_EQ(Reserved(joystick.zoneRect), 1);

  static std::vector<bool> flags;
  flags.clear();
  TouchGestureEngine::FingerBegan.Add(
      +[](const GestureInfoPtr& info) { flags.push_back(info->isOverReservedArea); });
  engine::InputFeed::TouchDown(1, {kCx, kCy});
  engine::InputFeed::TouchDown(2, {500, 400});
  Step();
  EXPECT_EQ(flags, (std::vector<bool>{true, false}));
  EXPECT_EQ(joystick.fingerIndex, 1) << "the static joystick takes touches on its own zone";
}

TEST_F(JoystickTest, AMovedJoystickKeepsOneReservedZone) {
  for (int move = 1; move <= 50; ++move) {
    joystick.set_Offset({static_cast<float>(move), 0});
    Step();
  }
  EXPECT_EQ(gestures->reservedAreas, std::vector<engine::Rect>{joystick.zoneRect});
}

// The platform forgets the thumb's touch without an end: the joystick lets go and the movement
// ends, so a pet driven by it stops.
TEST_F(JoystickTest, AFingerThatVanishesReleasesTheJoystickAndEndsTheMove) {
  EXPECT_EQ(Push(60, 0), "StickMoveBegan StickMoved");
  ExpectFrames({
      {Hold, "StickMoved"},
      {[] { engine::InputFeed::Reset(); }, "StickTouchEnded StickMoveEnded"},
      {Hold, ""},
  });
  EXPECT_EQ(joystick.fingerIndex, -1);
  ExpectVector(joystick.StickAxis(), {0, 0});
  ExpectVector(joystick.thumbOffset, {0, 0});
}

TEST_F(JoystickTest, TheZoneIsNotReservedWhileDeactivatedDisabledOrWithoutItsTexture) {
  struct Case {
    std::string name;
    std::function<void(VirtualJoystick&)> set;
  };
  const std::vector<Case> cases = {
      {"deactivated", [](VirtualJoystick& j) { j.isActivated = false; }},
      {"joystick disabled", [](VirtualJoystick& j) { j.joystickEnabled = false; }},
      {"zone hidden", [](VirtualJoystick& j) { j.showZone = false; }},
      {"zone texture gone", [](VirtualJoystick& j) { j.zoneTexture = nullptr; }},
      {"component disabled", [](VirtualJoystick& j) { j.set_enabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualJoystick& j = AddJoystick("Reserve " + c.name);
    j.set_Offset({400, 0});
    Step();
    ASSERT_EQ(Reserved(j.zoneRect), 1);
    c.set(j);
    Step();
    EXPECT_EQ(Reserved(j.zoneRect), 0);
    j.gameObject().SetActive(false);
  }
}

TEST_F(JoystickTest, DrawsZoneThumbAndDeadZoneWithTheThumbOffsetUp) {
  joystick.zoneColor = engine::Color(1, 0, 0, 1);
  joystick.thumbColor = engine::Color(0, 0, 1, 1);
  // Thumb offsets count up but drawing counts down: the thumb's centre is (130 + 60, 638 - 20) =
  // (190, 618), and a radius of 30 puts its corner at (160, 588).
  Push(60, 20);
  const std::vector<engine::GuiDrawCommand> zone = Drawn("zone"), thumb = Drawn("thumb"),
                                            dead = Drawn("deadZone");
  ASSERT_EQ(zone.size(), 1u);
  ASSERT_EQ(thumb.size(), 1u);
  ASSERT_EQ(dead.size(), 1u);
  EXPECT_EQ(zone[0].rect, engine::Rect(30, 538, 200, 200));
  EXPECT_EQ(zone[0].scaleMode, engine::ScaleMode::StretchToFill);
  EXPECT_EQ(zone[0].color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(thumb[0].rect, engine::Rect(160, 588, 60, 60));
  EXPECT_EQ(thumb[0].scaleMode, engine::ScaleMode::ScaleToFit);
  EXPECT_EQ(thumb[0].color, engine::Color(0, 0, 1, 1));
  EXPECT_EQ(dead[0].rect, engine::Rect(110, 618, 40, 40));
  EXPECT_EQ(dead[0].color, engine::Color(0, 0, 1, 1)) << "the dead zone keeps the thumb's tint";

  joystick.isActivated = false;
  Step();
  EXPECT_FLOAT_EQ(Drawn("zone").at(0).color.a, 0.2f);
  EXPECT_FLOAT_EQ(Drawn("thumb").at(0).color.a, 0.2f);
}

// ---- Accessors ----

TEST_F(JoystickTest, AccessorsKeepTheirSettingsConsistent) {
  // The thumb limit follows the radius while the thumb is kept inside: 30 at first. A radius of 80
  // is then cut to 50 and the limit with it; once the thumb may leave the zone the limit is 0 and
  // 80 is accepted.
  joystick.set_KeepThumbInside(true);
  EXPECT_FLOAT_EQ(joystick.ThumbLimit(), 30);
  joystick.set_ThumbRadius(80);
  EXPECT_FLOAT_EQ(joystick.ThumbRadius(), 50);
  EXPECT_FLOAT_EQ(joystick.ThumbLimit(), 50);
  joystick.set_KeepThumbInside(false);
  EXPECT_FLOAT_EQ(joystick.ThumbLimit(), 0);
  joystick.set_ThumbRadius(80);
  EXPECT_FLOAT_EQ(joystick.ThumbRadius(), 80);

  joystick.useMessages = true;
  // Choosing Events keeps useMessages, but PollOnly clears it, so the order of the two settings
  // matters.
  joystick.set_Interaction(JoystickInteraction::Events);
  EXPECT_TRUE(joystick.useMessages);
  joystick.set_Interaction(JoystickInteraction::PollOnly);
  EXPECT_FALSE(joystick.useMessages);

  joystick.set_XRestThreshold(-2);
  joystick.set_YRestSpeed(-30);
  EXPECT_FLOAT_EQ(joystick.XRestThreshold(), 2);
  EXPECT_FLOAT_EQ(joystick.YRestSpeed(), 30);

  joystick.xClampRotation = joystick.xReturnToRest = true;
  // Clamping and returning to rest survive a change to RotateLocal but are cleared by Scale, so
  // pick the action first and set the flags after it.
  joystick.set_XAction(AxisAction::RotateLocal);
  EXPECT_TRUE(joystick.xClampRotation && joystick.xReturnToRest);
  joystick.set_XAction(AxisAction::Scale);
  EXPECT_FALSE(joystick.xClampRotation || joystick.xReturnToRest);

  engine::GameObject& walker = world.Create("Walker");
  // The controller must be on the object before it becomes the target, because the setter looks
  // for it then. Clearing the target drops the controller and also resets gravity, so gravity has
  // to be set after the target.
  walker.AddComponent<engine::CharacterController>();
  joystick.set_YTarget(engine::Ref<engine::Transform>(walker.transform()));
  EXPECT_TRUE(joystick.yCharacter);
  joystick.yGravity = 9;
  joystick.set_YTarget(nullptr);
  EXPECT_FALSE(joystick.yCharacter);
  EXPECT_FLOAT_EQ(joystick.yGravity, 0);
}

TEST_F(JoystickTest, TheAlternateUpdateMovesTheFrameWorkAfterEveryScriptsUpdate) {
  struct AxisProbe : engine::Script {
    void Update() override { seen = joystick->stickAxis; }
    VirtualJoystick* joystick = nullptr;
    engine::Vector2 seen;
  };
  AxisProbe& probe = world.Create("Probe").AddComponent<AxisProbe>();
  probe.joystick = &joystick;
  Push(60, 0);
  ExpectVector(probe.seen, {0.5f, 0});
  engine::InputFeed::TouchUp(1);
  Step();

  joystick.useAlternateUpdate = true;
  // Now the probe runs first and reads the axis of Push's first frame, with the finger at the
  // centre; the joystick reaches 0.5 only later in that same frame. Scripts that poll in Update
  // are one frame behind in this mode.
  Push(60, 0);
  ExpectVector(probe.seen, {0, 0});
  ExpectVector(joystick.stickAxis, {0.5f, 0});
}

// ---- Direct actions ----

class DirectActionTest : public JoystickTest {
 protected:
  DirectActionTest() : target(world.Create("Target")) {
    joystick.set_Interaction(JoystickInteraction::DirectAction);
    joystick.speed = {16, 16};  // one unit (or degree) per 1/16 s frame at full axis
  }
  engine::GameObject& target;
};

TEST_F(DirectActionTest, EachActionMovesTheTargetByValueTimesFrameTime) {
  struct Case {
    std::string name;
    AxisAction action;
    ActionAxis axis;
    bool character;
    std::function<void(engine::Transform&)> expect;
  };
  const std::vector<Case> cases = {
      {"rotate in world space", AxisAction::RotateWorld, ActionAxis::Y, false,
       [](engine::Transform& t) { EXPECT_NEAR(t.eulerAngles().y, 1, 1e-3); }},
      {"translate in world space", AxisAction::TranslateWorld, ActionAxis::X, false,
       [](engine::Transform& t) { EXPECT_EQ(t.position(), engine::Vector3(1, 0, 0)); }},
      {"translate in local space", AxisAction::TranslateLocal, ActionAxis::X, false,
       [](engine::Transform& t) { EXPECT_EQ(t.position(), engine::Vector3(0, 0, -1)); }},
      {"move the controller in world space", AxisAction::TranslateWorld, ActionAxis::Z, true,
       [](engine::Transform& t) { EXPECT_EQ(t.position(), engine::Vector3(0, 0, 1)); }},
      {"move the controller in local space", AxisAction::TranslateLocal, ActionAxis::X, true,
       [](engine::Transform& t) { EXPECT_EQ(t.position(), engine::Vector3(0, 0, -1)); }},
      {"scale", AxisAction::Scale, ActionAxis::All, false,
       [](engine::Transform& t) { EXPECT_EQ(t.localScale(), engine::Vector3(2, 2, 2)); }},
  };
  // The finger stays down for the whole table, so each case needs a single frame: 16 x 1/16 s = 1
  // unit or degree, and the scale goes from 1 to 2.
  Push(100, 0);  // full right: value (16, 0)
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& object = world.Create("Target " + c.name);
    // Chosen by the word in the case name, so renaming a case can change what it tests. The 90
    // degree yaw turns local x into world -z, which tells local from world movement.
    if (c.name.find("local") != std::string::npos) object.transform().set_eulerAngles({0, 90, 0});
    if (c.character) object.AddComponent<engine::CharacterController>();
    joystick.set_XTarget(engine::Ref<engine::Transform>(object.transform()));
    joystick.set_XAction(c.action);
    joystick.xActionAxis = c.axis;
    Step();
    c.expect(object.transform());
    object.SetActive(false);
    joystick.set_XTarget(nullptr);
  }
}

TEST_F(DirectActionTest, ClampKeepsALocalRotationWithinItsLimits) {
  joystick.set_XTarget(engine::Ref<engine::Transform>(target.transform()));
  joystick.set_XAction(AxisAction::RotateLocal);
  joystick.xActionAxis = ActionAxis::Z;
  joystick.xClampRotation = true;
  joystick.xClampNegative = 20;
  joystick.xClampPositive = 10;
  joystick.speed = {1600, 0};  // 100 degrees a frame
  Push(100, 0);
  EXPECT_NEAR(target.transform().localEulerAngles().z, 10, 1e-3);
  Step();
  EXPECT_NEAR(target.transform().localEulerAngles().z, 10, 1e-3);
  // A frame of 100 degrees the other way from 10 gives -90, which the clamp raises to -20; Euler
  // angles read that as 340.
  engine::InputFeed::TouchMove(1, {kCx - 100, kCy});
  Step();
  EXPECT_NEAR(target.transform().localEulerAngles().z, 340, 1e-3);
}

TEST_F(DirectActionTest, AnIdleStickTurnsItsTargetBackTowardItsRestAngle) {
  // A fresh joystick, because the fixture's has already run its first frame, and the rest angle is
  // read from the target at the start. It must be given its target and action before that Step.
  VirtualJoystick& j = AddJoystick("Rest");
  j.set_Offset({400, 0});
  j.set_XTarget(engine::Ref<engine::Transform>(target.transform()));
  j.set_XAction(AxisAction::RotateLocal);
  j.xActionAxis = ActionAxis::Z;
  j.xReturnToRest = true;
  Step();  // start: rest angle 0
  EXPECT_FLOAT_EQ(j.xRestAngle, 0);

  target.transform().set_localEulerAngles({0, 0, 30});
  Step();
  // The speed is proportional to the distance: 0.2 x 30 = 6 degrees per second, so one frame takes
  // 6 / 16 = 0.375 off and leaves 29.625.
  EXPECT_NEAR(target.transform().localEulerAngles().z, 30 - 0.2f * 30 * kDt, 1e-3);  // 6 degrees/s at first

  // Within the band around the rest angle it creeps up, by at most threshold x speed / 100 per s.
  j.set_XRestThreshold(5);
  target.transform().set_localEulerAngles({0, 0, 2});
  Step();
  const float z = target.transform().localEulerAngles().z;
  EXPECT_GT(z, 2);
  EXPECT_LE(z - 2, 5 * 0.2f * kDt + 1e-4f);
}

TEST_F(DirectActionTest, GravityMovesTheCharacterDownEveryFrameMovingOrNot) {
  target.AddComponent<engine::CharacterController>();
  // No finger is down, yet gravity acts. It is a constant speed, not an acceleration: 8 / 16 = 0.5
  // units down in the first frame and the same again in the second.
  joystick.set_YTarget(engine::Ref<engine::Transform>(target.transform()));
  joystick.yGravity = 8;
  Step();
  EXPECT_NEAR(target.transform().position().y, -0.5f, 1e-4);
  Step();
  EXPECT_NEAR(target.transform().position().y, -1.0f, 1e-4);
}

}  // namespace
}  // namespace input::testing
