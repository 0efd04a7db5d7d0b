// The touch kit: the finger event of a finished gesture, the finger list and the drag and pinch
// measures, fed through the platform's touches frame by frame.
#include "platform/kits/touchkit/touch_kit.h"

#include <gmock/gmock.h>

#include "platform/input/input_feed.h"
#include "platform/kits/kit_log.h"
#include "platform/render/camera.h"
#include "tests/platform/kits/kit_fixture.h"

namespace engine::testing {
namespace {

using touchkit::Finger;
using touchkit::TouchKit;
using touchkit::TouchKitGestures;

// The tests put touches into the input feed, step the world so that the touch kit reads them, and
// check what the kit then reports. Moves are fed in separate steps because the drag and pinch
// measures compare a finger's position in this frame with the one before. The fixture subscribes a
// recorder to the static finger event for the length of a test; the other tests read the finger
// list or hand it to the gesture functions.
struct SwipeRecorder : EventRecorder {
  void OnFingerUp(const Finger& finger) {
    Note(fmt::format("finger {} swipe {} {}", finger.index, finger.SwipeScreenDelta().x,
                     finger.SwipeScreenDelta().y));
  }
};

class TouchKitTest : public KitTest {
 protected:
  // The event is static and outlives the test, so the destructor takes the recorder off again
  // before the member it points to is gone.
  TouchKitTest() { TouchKit::OnFingerUp.Add(&swipes, &SwipeRecorder::OnFingerUp); }
  ~TouchKitTest() override { TouchKit::OnFingerUp.Remove(&swipes, &SwipeRecorder::OnFingerUp); }

  // Two fingers down at `a` and `b` (one frame), then moved to `a2` and `b2` (the next frame).
  void TwoFingers(Vector2 a, Vector2 b, Vector2 a2, Vector2 b2) {
    InputFeed::TouchDown(0, a);
    InputFeed::TouchDown(1, b);
    world.Step();
    InputFeed::TouchMove(0, a2);
    InputFeed::TouchMove(1, b2);
    world.Step();
  }

  SwipeRecorder swipes;
};

TEST_F(TouchKitTest, AFinishedGestureRaisesTheFingerEventOnceWithItsSwipe) {
  InputFeed::TouchDown(3, {100, 200});
  world.Step();
  InputFeed::TouchMove(3, {150, 180});
  world.Step();
  InputFeed::TouchMove(3, {40, 220});
  world.Step();
  EXPECT_TRUE(swipes.seen.empty());  // still down
  InputFeed::TouchUp(3);
  world.StepFrames(3);
  // The swipe runs from where the finger went down to where it was last: (40, 220) minus (100,
  // 200) is (-60, 20), and the detour over (150, 180) does not count. Down, two moves and up take
  // one frame each, hence frame 4, and the two steps after it add no second event.
  EXPECT_EQ(swipes.seen, (std::vector<std::string>{"finger 3 swipe -60 20@4"}));
  EXPECT_EQ(KitLog::Events(), (std::vector<std::string>{"TouchKit.OnFingerUp finger=3 swipe=(-60.0, 20.0)"}));
  EXPECT_TRUE(TouchKit::GetFingers(false).empty());
}

TEST_F(TouchKitTest, ACanceledTouchRaisesNothing) {
  InputFeed::TouchDown(0, {100, 100});
  world.Step();
  // The finger ends 200 pixels from its start, so the missing event is due to the cancel and not
  // to a lack of movement.
  InputFeed::SetTouch(0, TouchPhase::Canceled, {300, 100});
  world.StepFrames(2);
  EXPECT_TRUE(swipes.seen.empty());
  EXPECT_TRUE(TouchKit::GetFingers(false).empty());
}

TEST_F(TouchKitTest, GetFingersGivesNoneWhenTheRequiredCountDiffersAndCanLeaveOutGuiFingers) {
  TouchKit::SetGuiHitTest([](const Vector2& p) { return p.x < 50; });
  InputFeed::TouchDown(0, {10, 10});  // over the user interface
  InputFeed::TouchDown(1, {500, 300});
  world.Step();

  // A required count of 0 accepts both fingers; the other counts must match exactly.
  EXPECT_EQ(TouchKit::GetFingers(false, 0).size(), 2u);
  EXPECT_EQ(TouchKit::GetFingers(false, 2).size(), 2u);
  EXPECT_TRUE(TouchKit::GetFingers(false, 1).empty());
  EXPECT_TRUE(TouchKit::GetFingers(false, 3).empty());
  // Fingers that began over the user interface are taken out before the count is compared, so 1
  // matches here and 2 does not.
  const std::vector<Finger> outsideGui = TouchKit::GetFingers(true, 1);
  ASSERT_EQ(outsideGui.size(), 1u);
  EXPECT_EQ(outsideGui[0].index, 1);
  EXPECT_TRUE(TouchKit::GetFingers(true, 2).empty());

  InputFeed::TouchMove(0, {400, 10});  // leaving the user interface does not change where it started
  world.Step();
  EXPECT_EQ(TouchKit::GetFingers(true).size(), 1u);
}

TEST_F(TouchKitTest, PinchScaleIsPreviousSpreadOverCurrentSpread) {
  TwoFingers({400, 300}, {600, 300}, {300, 300}, {700, 300});  // spread from 100 to 200 around the centre
  EXPECT_FLOAT_EQ(TouchKitGestures::GetPinchScale(TouchKit::GetFingers(false)), 0.5f);

  // Moving back takes the spread from 200 to 100, so the scale is 200 / 100 = 2.
  InputFeed::TouchMove(0, {400, 300});
  InputFeed::TouchMove(1, {600, 300});
  world.Step();
  EXPECT_FLOAT_EQ(TouchKitGestures::GetPinchScale(TouchKit::GetFingers(false)), 2.0f);

  world.Step();  // held still
  EXPECT_FLOAT_EQ(TouchKitGestures::GetPinchScale(TouchKit::GetFingers(false), 0.25f), 1.0f);
}

TEST_F(TouchKitTest, WithoutAPinchTheScaleIsOneOrTheWheelStep) {
  InputFeed::TouchDown(0, {400, 300});
  world.Step();
  InputFeed::TouchMove(0, {500, 300});
  world.Step();
  EXPECT_FLOAT_EQ(TouchKitGestures::GetPinchScale(TouchKit::GetFingers(false)), 1.0f);
  EXPECT_FLOAT_EQ(TouchKitGestures::GetPinchScale({}), 1.0f);

  struct Case {
    float scroll;
    float sensitivity;
    float scale;
  };
  // With no fingers the scale is 1 + scroll * sensitivity, so -1 and 0.1 give 0.9, and a zero in
  // either leaves 1.
  for (const Case c : {Case{1, 0.1f, 1.1f}, Case{-1, 0.1f, 0.9f}, Case{0, 0.1f, 1.0f}, Case{1, 0, 1.0f}}) {
    InputFeed::SetScroll({0, c.scroll});
    world.Step();
    EXPECT_FLOAT_EQ(TouchKitGestures::GetPinchScale({}, c.sensitivity), c.scale)
        << c.scroll << " " << c.sensitivity;
  }
}

TEST_F(TouchKitTest, WorldDeltaIsZeroWithoutFingersOrCamera) {
  EXPECT_EQ(TouchKitGestures::GetWorldDelta({}, nullptr, 10), Vector3::zero);
  InputFeed::TouchDown(0, {100, 100});
  world.Step();
  InputFeed::TouchMove(0, {200, 100});
  world.Step();
  Ref<Camera> none;
  EXPECT_FALSE(TouchKit::GetCamera(none));
  EXPECT_EQ(TouchKitGestures::GetWorldDelta(TouchKit::GetFingers(false), none, 10), Vector3::zero);
}

TEST_F(TouchKitTest, WorldDeltaTurnsTheAverageFingerMoveIntoWorldUnitsOfTheMainCamera) {
  GameObject& view = world.Create("View");
  view.tag = std::string(kMainCameraTag);
  Camera& camera = view.AddComponent<Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 3.84f;  // 768 pixels high: 100 pixels per world unit

  Ref<Camera> found;
  ASSERT_TRUE(TouchKit::GetCamera(found));
  EXPECT_EQ(found.Get(), &camera);

  // The average move is ((100 + 100) / 2, (50 - 50) / 2) = (100, 0) pixels, which at 100 pixels
  // per unit is (1, 0).
  TwoFingers({100, 100}, {300, 100}, {200, 150}, {400, 50});  // moves (100, 50) and (100, -50)
  const Vector3 delta = TouchKitGestures::GetWorldDelta(TouchKit::GetFingers(false), nullptr, 10);
  EXPECT_NEAR(delta.x, 1.0f, 1e-4f);
  EXPECT_NEAR(delta.y, 0.0f, 1e-4f);
  EXPECT_NEAR(delta.z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
