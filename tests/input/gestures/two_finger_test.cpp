// The two-finger machine, frame by frame. Tables list the pair reports only; each finger's own
// one-finger reports go on beside them.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/input/gestures/gesture_fixture.h"

namespace input::testing {
namespace {

using engine::TouchPhase;
using engine::Vector2;
using Kind = GestureEventKind;

class TwoFingerTest : public GestureTest {
 protected:
  // Puts finger 1 at centre + v / 2 and finger 2 at centre - v / 2 (v: from finger 2 to finger 1).
  static Feed Pair(Feed (*how)(int, float, float), Vector2 v, Vector2 centre = {512, 384}) {
    return Both(how(1, centre.x + v.x * 0.5f, centre.y + v.y * 0.5f),
                how(2, centre.x - v.x * 0.5f, centre.y - v.y * 0.5f));
  }
  static Feed PairDown(Vector2 v, Vector2 centre = {512, 384}) { return Pair(&Down, v, centre); }
  static Feed PairMove(Vector2 v, Vector2 centre = {512, 384}) { return Pair(&Move, v, centre); }
  static inline const Feed PairUp = Both(Up(1), Up(2));
};

TEST_F(TwoFingerTest, StillPairTaps) {
  ExpectFrames(
      {
          {PairDown({200, 0}), "PairBegan PairHeld"},
          {Hold, "PairHeld"},
          {PairUp, "PairTapped PairEnded"},
          {Hold, ""},
      },
      Only::Pairs);
}

TEST_F(TwoFingerTest, PairReportFields) {
  PairDown({200, 0})();
  Step();
  const GestureInfo& began = Last(Kind::PairBegan);
  EXPECT_EQ(began.fingerIndex, -1);
  EXPECT_EQ(began.touchCount, 2);
  EXPECT_FALSE(began.isOverReservedArea);
  EXPECT_EQ(began.startPosition, Vector2(512, 384));
  EXPECT_EQ(began.position, Vector2(512, 384));
  EXPECT_FLOAT_EQ(began.twoFingerDistance, 200.0f);
  EXPECT_EQ(Last(Kind::PairHeld).deltaPosition, Vector2());  // the first frame's delta is zero
  TouchGestureEngine::AddReservedArea({0, 0, 1024, 768});
  Step();
  EXPECT_FALSE(Last(Kind::PairHeld).isOverReservedArea);
  EXPECT_FLOAT_EQ(Last(Kind::PairHeld).actionTime, kDt);
}

TEST_F(TwoFingerTest, PinchOutThenLift) {
  ExpectFrames(
      {
          {PairDown({200, 0}), "PairBegan PairHeld"},
          {PairMove({210, 0}), "PairTapped PairPinchedOut PairHeld"},
          {PairMove({230, 0}), "PairPinchedOut PairHeld"},
          {PairUp, "PairPinchEnded PairEnded"},
      },
      Only::Pairs);
}

TEST_F(TwoFingerTest, PinchReportsTheChangeOfDistance) {
  PairDown({200, 0})();
  Step();
  PairMove({210, 0})();
  Step();
  EXPECT_FLOAT_EQ(Last(Kind::PairPinchedOut).deltaPinch, 10.0f);
  EXPECT_FLOAT_EQ(Last(Kind::PairPinchedOut).twoFingerDistance, 210.0f);
  EXPECT_EQ(Last(Kind::PairPinchedOut).swipe, SwipeDirection::Right);  // finger 1 from its pair start
  PairMove({190, 0})();
  Step();
  EXPECT_EQ(Names(last, Only::Pairs), "PairPinchedIn PairHeld");
  EXPECT_FLOAT_EQ(Last(Kind::PairPinchedIn).deltaPinch, 20.0f);
}

TEST_F(TwoFingerTest, PinchStartDistanceHoldsBackSmallChanges) {
  gestures->pinchStartDistance = 15.0f;
  ExpectFrames(
      {
          {PairDown({200, 0}), "PairBegan PairHeld"},
          {PairMove({210, 0}), "PairHeld"},
          {PairMove({230, 0}), "PairTapped PairPinchedOut PairHeld"},
          {PairMove({235, 0}), "PairPinchedOut PairHeld"},  // a pinch goes on below the start distance
      },
      Only::Pairs);
}

// (528, 46) has the length of (530, 0) and turns it by 4.98 degrees counter-clockwise.
TEST_F(TwoFingerTest, TwistBeyondTheAngle) {
  ExpectFrames(
      {
          {PairDown({530, 0}), "PairBegan PairHeld"},
          {PairMove({528, 46}), "PairTapped PairTwisted PairHeld"},
      },
      Only::Pairs);
  EXPECT_NEAR(Last(Kind::PairTwisted).twistAngle, 4.98f, 0.01f);
  PairMove({530, 0})();
  Step();
  EXPECT_NEAR(Last(Kind::PairTwisted).twistAngle, -4.98f, 0.01f);
  PairMove({530, 0})();
  EXPECT_EQ(Step(Only::Pairs), "PairTwisted PairHeld");  // a twist goes on within the angle
  EXPECT_EQ(Last(Kind::PairTwisted).twistAngle, 0.0f);
  PairUp();
  EXPECT_EQ(Step(Only::Pairs), "PairTwistEnded PairEnded");
}

TEST_F(TwoFingerTest, RotationWithinTheAngleIsNoTwist) {
  gestures->pinchEnabled = false;  // a rotated float position may change the distance by an ulp
  const float a = 0.5f / kGestureRadToDeg;
  ExpectFrames(
      {
          {PairDown({200, 0}), "PairBegan PairHeld"},
          {PairMove({200 * std::cos(a), 200 * std::sin(a)}), "PairHeld"},
          {PairUp, "PairTapped PairEnded"},
      },
      Only::Pairs);
}

// From Pinching, a frame that changes the distance and turns the pair: the pinch reports, then
// ends, then the twist; the next change of distance ends the twist before its pinch report.
TEST_F(TwoFingerTest, PinchAndTwistTakeOverFromEachOther) {
  ExpectFrames(
      {
          {PairDown({520, 0}), "PairBegan PairHeld"},
          {PairMove({530, 0}), "PairTapped PairPinchedOut PairHeld"},
          {PairMove({480, 140}), "PairPinchedIn PairPinchEnded PairTwisted PairHeld"},  // 500 long, 16.3 deg
          {PairMove({576, 168}), "PairTwistEnded PairPinchedOut PairHeld"},  // 600 long, same angle
          {PairUp, "PairPinchEnded PairEnded"},
      },
      Only::Pairs);
  EXPECT_EQ(gestures->pairState, GestureState::New);
}

TEST_F(TwoFingerTest, MovingTogetherWithoutAPickSwipes) {
  ExpectFrames(
      {
          {PairDown({200, 0}), "PairBegan PairHeld"},
          {PairMove({200, 0}, {522, 384}), "PairSwipeBegan PairSwiped PairHeld"},
          {PairMove({200, 0}, {532, 384}), "PairSwiped PairHeld"},
          {PairUp, "PairTapped PairSwipeEnded PairEnded"},  // the state stayed PairTouching
      },
      Only::Pairs);
  const GestureInfo& ended = Last(Kind::PairSwipeEnded);
  EXPECT_EQ(ended.swipe, SwipeDirection::Right);
  EXPECT_EQ(ended.swipeVector, Vector2(20, 0));
  EXPECT_FLOAT_EQ(ended.swipeLength, 20.0f);
}

TEST_F(TwoFingerTest, MovingApartAgainClearsTheSwipe) {
  ExpectFrames(
      {
          {PairDown({200, 0}), "PairBegan PairHeld"},
          {PairMove({200, 0}, {522, 384}), "PairSwipeBegan PairSwiped PairHeld"},
          {PairMove({200, 0}, {522, 384}), "PairSwiped PairHeld"},  // still: c = 0 changes nothing
          {PairMove({240, 0}, {522, 384}), "PairTapped PairPinchedOut PairHeld"},
          {PairUp, "PairPinchEnded PairEnded"},  // no PairSwipeEnded: the flag was cleared
      },
      Only::Pairs);
}

// Pinned as built: a swipe taking over from Pinching sends PairPinchEnded but leaves the state,
// so the lift sends it again.
TEST_F(TwoFingerTest, SwipeTakingOverFromAPinchEndsItTwice) {
  ExpectFrames(
      {
          {PairDown({200, 0}), "PairBegan PairHeld"},
          {PairMove({210, 0}), "PairTapped PairPinchedOut PairHeld"},
          {PairMove({210, 0}, {522, 384}), "PairPinchEnded PairSwipeBegan PairSwiped PairHeld"},
          {PairUp, "PairPinchEnded PairSwipeEnded PairEnded"},
      },
      Only::Pairs);
}

TEST_F(TwoFingerTest, StillPairLongPresses) {
  PairDown({200, 0})();
  Step();
  for (int frame = 1; frame < 16; ++frame) EXPECT_EQ(Step(Only::Pairs), "PairHeld") << "frame " << frame;
  ExpectFrames(
      {
          {Hold, "PairLongPressBegan PairHeld"},
          {Hold, "PairHeld"},
          {PairUp, "PairLongPressEnded PairEnded"},
      },
      Only::Pairs);
  EXPECT_EQ(TouchGestureEngine::PairLongPressed.Count(), 1);  // the journal: subscribed, never called
  for (const Report& r : Journal()) EXPECT_NE(r.kind, Kind::PairLongPressed);
}

TEST_F(TwoFingerTest, AThirdFingerCancelsThePair) {
  ExpectFrames(
      {
          {PairDown({200, 0}), "PairBegan PairHeld"},
          {Down(3, 100, 100), "PairCanceled"},
      },
      Only::Pairs);
  const GestureInfo& canceled = Last(Kind::PairCanceled);
  EXPECT_EQ(canceled.startPosition, Vector2());
  EXPECT_EQ(canceled.position, Vector2());
  EXPECT_EQ(canceled.actionTime, 0.0f);
  EXPECT_EQ(canceled.twoFingerDistance, 0.0f);
  EXPECT_EQ(canceled.fingerIndex, -1);
  ExpectFrames(
      {
          {Hold, ""},
          {Up(3), ""},
          {Hold, "PairBegan PairHeld"},  // two touches again: a new pair, no PairEnded for the old one
      },
      Only::Pairs);
}

TEST_F(TwoFingerTest, StaggeredLiftEndsThenCancels) {
  ExpectFrames(
      {
          {PairDown({200, 0}), "PairBegan PairHeld"},
          {Up(1), "PairTapped PairEnded"},
          {Hold, "PairCanceled"},
          {Up(2), ""},
      },
      Only::Pairs);
}

TEST_F(TwoFingerTest, CancelledFingerEndsThePairWithoutAStateReport) {
  ExpectFrames(
      {
          {PairDown({200, 0}), "PairBegan PairHeld"},
          {Set(1, TouchPhase::Canceled, 612, 384), "PairEnded"},
      },
      Only::Pairs);
}

TEST_F(TwoFingerTest, DoubleTappingPair) {
  ExpectFrames(
      {
          {PairDown({200, 0}), "PairBegan PairHeld"},
          {PairUp, "PairTapped PairEnded"},
          {PairDown({200, 0}), "PairBegan PairHeld"},
          {PairUp, "PairDoubleTapped PairEnded"},
      },
      Only::Pairs);
}

// Both fingers on one picked object drag; on two different objects they swipe.
class PairPickTest : public TwoFingerTest {
 protected:
  PairPickTest() {
    gestures->pickCamera = engine::Ref<engine::Camera>(&AddMainCamera());
    gestures->pickOnTouch = true;
    gestures->pickLayers.value = 1 << kPickLayer;
  }
};

TEST_F(PairPickTest, DragOnACommonPick) {
  engine::GameObject& box = AddBox("Box", {0, 0, 0}, kPickLayer, 4.0f);
  ExpectFrames(
      {
          {PairDown({100, 0}), "PairBegan PairHeld"},
          {PairMove({100, 0}, {522, 384}), "PairDragBegan PairDragged PairHeld"},
          {PairMove({100, 0}, {532, 384}), "PairDragged PairHeld"},
      },
      Only::Pairs);
  EXPECT_EQ(Last(Kind::PairDragged).swipe, SwipeDirection::Right);
  EXPECT_EQ(Last(Kind::PairDragged).swipeVector, Vector2(10, 0));
  EXPECT_EQ(Last(Kind::PairDragged).pickObject.Get(), &box);
  PairUp();
  EXPECT_EQ(Step(Only::Pairs), "PairTapped PairDragEnded PairEnded");
  EXPECT_EQ(Last(Kind::PairDragEnded).swipeVector, Vector2(20, 0));
  EXPECT_EQ(Last(Kind::PairEnded).pickObject.Get(), &box);
}

TEST_F(PairPickTest, TwoDifferentObjectsGiveNoPick) {
  AddBox("Left", {-2, 0, 0}, kPickLayer, 1.0f);
  AddBox("Right", {2, 0, 0}, kPickLayer, 1.0f);
  // 2 world units at z = 0 are about 133 pixels from the centre.
  PairDown({266, 0})();
  Step();
  EXPECT_TRUE(gestures->fingers[0]->pickedObject);
  EXPECT_TRUE(gestures->fingers[1]->pickedObject);
  EXPECT_FALSE(gestures->pairPickedObject);
  PairMove({266, 0}, {522, 384})();
  EXPECT_EQ(Step(Only::Pairs), "PairSwipeBegan PairSwiped PairHeld");
}

// The pick as it stood at the start of the previous frame.
TEST_F(PairPickTest, PairCanceledCarriesThePickOfThePreviousFrame) {
  engine::GameObject& box = AddBox("Box", {0, 0, 0}, kPickLayer, 4.0f);
  PairDown({100, 0})();
  Step();
  Step();
  Down(3, 100, 100)();
  EXPECT_EQ(Step(Only::Pairs), "PairCanceled");
  EXPECT_EQ(Last(Kind::PairCanceled).pickObject.Get(), &box);
  EXPECT_FALSE(gestures->pairPickedObject);
}

TEST_F(PairPickTest, APickDestroyedDuringThePairCountsAsNone) {
  engine::GameObject& box = AddBox("Box", {0, 0, 0}, kPickLayer, 4.0f);
  PairDown({100, 0})();
  Step();
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&box));
  PairMove({100, 0}, {522, 384})();
  EXPECT_EQ(Step(Only::Pairs), "PairSwipeBegan PairSwiped PairHeld");
}

}  // namespace
}  // namespace input::testing
