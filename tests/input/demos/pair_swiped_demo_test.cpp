/*
 * Swipes two fingers over empty space and checks the trail object that the demo keeps for the
 * length of the swipe. While it lasts, twist and pinch recognition are switched off globally; both
 * an ordinary end and a cancel must remove the trail and switch them back on.
 */
#include "input/demos/pair_swiped_demo.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/input/demos/demo_fixture.h"

namespace input::testing {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class PairSwipedDemoTest : public DemoTest {
 protected:
  PairSwipedDemoTest() {
    // The demo is not handed this label, so the object's name is the only link between them.
    label = &world.Create(std::string(SwipeLabelObjectName)).AddComponent<engine::TextMesh>();
    demo = &world.Create("Swiper").AddComponent<PairSwipedDemo>();
    Step();
  }
  // A two-finger swipe up over empty space, from the screen centre.
  void SwipeUp() {
    StepWith(PairDown({100, 0}));
    // The centre rises 30 pixels a frame, from 384 to 474.
    for (float y : {414.0f, 444.0f, 474.0f}) StepWith(PairMove({100, 0}, {512, y}));
  }
  engine::TextMesh* label = nullptr;
  PairSwipedDemo* demo = nullptr;
};

TEST_F(PairSwipedDemoTest, TrailFollowsTheSwipeAndTheLabelShowsItsEnd) {
  SwipeUp();
  // A separate reference, so the old trail can still be tested after the demo has moved on to
  // another.
  const engine::Ref<GameObject> trail = demo->trail;
  ASSERT_TRUE(trail);
  EXPECT_FALSE(TouchGestureEngine::TwistEnabled());
  EXPECT_FALSE(TouchGestureEngine::PinchEnabled());
  const Vector3 screen = camera->WorldToScreenPoint(trail->transform().position());
  EXPECT_NEAR(screen.y, 474.0f, 1e-2f);
  // The z of a screen point is the distance from the camera: the trail is kept 5 units in front.
  EXPECT_NEAR(screen.z, 5.0f, 1e-4f);

  StepWith(PairUp);
  EXPECT_FALSE(trail);
  EXPECT_TRUE(TouchGestureEngine::TwistEnabled());
  EXPECT_TRUE(TouchGestureEngine::PinchEnabled());
  const GestureInfo& end = *Reports(GestureEventKind::PairSwipeEnded).back();
  // A swipe straight up is expected to read as 90 degrees, with its vector scaled to length 1.
  EXPECT_EQ(label->text, std::string(SwipeTextPrefix) + "Up" + std::string(SwipeVectorSeparator) +
                             end.swipeVector.normalized().ToString() + std::string(SwipeAngleSeparator) +
                             "90.00");

  // A new swipe begins a new trail.
  Steps(2);
  SwipeUp();
  EXPECT_TRUE(demo->trail);
  EXPECT_NE(demo->trail, trail);
}

TEST_F(PairSwipedDemoTest, CancelledSwipeRemovesTheTrail) {
  SwipeUp();
  const engine::Ref<GameObject> trail = demo->trail;
  StepWith(Down(3, 100, 100));  // a third finger cancels the pair at once
  EXPECT_FALSE(trail);
  EXPECT_TRUE(TouchGestureEngine::TwistEnabled());
  EXPECT_TRUE(TouchGestureEngine::PinchEnabled());
}

}  // namespace
}  // namespace input::testing
