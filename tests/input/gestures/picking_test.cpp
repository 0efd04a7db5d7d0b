// Picking under fingers, the picking camera, and the user-interface latch.
#include <gtest/gtest.h>

#include "tests/input/gestures/gesture_fixture.h"

namespace input::testing {
namespace {

using engine::LogLevel;
using engine::Vector2;
using Kind = GestureEventKind;

// One camera and one box at the world origin, which appears at the screen centre. In these tests a
// finger at (512, 384) hits the box and one at (100, 100) misses it.
class PickingTest : public GestureTest {
 protected:
  PickingTest() {
    camera = &AddMainCamera();
    gestures->pickCamera = engine::Ref<engine::Camera>(camera);
    gestures->pickOnTouch = true;
    // The layer set is a bit mask, so the layer number has to be shifted into its bit.
    gestures->pickLayers.value = 1 << kPickLayer;
    box = &AddBox("Box", {0, 0, 0});
  }
  // The world holds these objects; a test that destroys one of them must not read its pointer
  // afterwards.
  engine::Camera* camera = nullptr;
  engine::GameObject* box = nullptr;
};

TEST_F(PickingTest, AFingerOnAnObjectDrags) {
  ExpectFrames({
      {Down(1, 512, 384), "FingerBegan FingerHeld"},
      {Move(1, 600, 384), "FingerDragBegan FingerDragged FingerHeld"},
      {Up(1), "FingerDragEnded FingerEnded"},
  });
  // The object picked at the touch-down stays with the finger through the whole drag, and the
  // vector runs from there: 600 - 512 = 88.
  EXPECT_EQ(Last(Kind::FingerDragEnded).pickObject.Get(), box);
  EXPECT_EQ(Last(Kind::FingerDragEnded).swipeVector, Vector2(88, 0));
}

TEST_F(PickingTest, AFingerBesideItSwipes) {
  Down(1, 100, 100)();
  Step();
  EXPECT_FALSE(Last(Kind::FingerBegan).pickObject);
  Move(1, 200, 100)();
  EXPECT_EQ(Step(), "FingerSwipeBegan FingerSwiped FingerHeld");
}

TEST_F(PickingTest, OnlyPickLayersArePicked) {
  gestures->pickLayers.value = 0;  // the default: nothing
  Down(1, 512, 384)();
  Step();
  EXPECT_FALSE(Last(Kind::FingerBegan).pickObject);
  // The query on demand obeys the same layer mask as the pick at touch-down.
  EXPECT_FALSE(TouchGestureEngine::GetPickedObjectAt(1));
}

TEST_F(PickingTest, APickDestroyedBeforeTheFingerMovesMakesItSwipe) {
  Down(1, 512, 384)();
  Step();
  // Destroy is deferred, so a frame has to pass before the pick is gone. Drag or swipe is decided
  // when the finger leaves the still radius, not when it touches down.
  engine::Object::Destroy(engine::Ref<engine::Object>(box));
  Step();
  Move(1, 600, 384)();
  EXPECT_EQ(Step(), "FingerSwipeBegan FingerSwiped FingerHeld");
}

TEST_F(PickingTest, GetPickedObjectAtPicksAtTheFingersPositionNow) {
  // With picking at touch-down off, the answer can come only from a pick made during the query:
  // nothing at (100, 100), the box once the finger is at the centre.
  gestures->pickOnTouch = false;
  Down(6, 100, 100)();
  Step();
  EXPECT_FALSE(TouchGestureEngine::GetPickedObjectAt(6));
  Move(6, 512, 384)();
  Step();
  EXPECT_EQ(TouchGestureEngine::GetPickedObjectAt(6).Get(), box);
  EXPECT_FALSE(TouchGestureEngine::GetPickedObjectAt(7));  // no such finger
}

TEST_F(PickingTest, WithoutAPickingCameraEveryPickWarns) {
  gestures->pickCamera = nullptr;
  Down(1, 512, 384)();
  Step();
  Up(1)();
  Step();
  Down(1, 512, 384)();
  Step();
  EXPECT_FALSE(Last(Kind::FingerBegan).pickObject);
  // One warning for each of the two touch-downs; the lift in between adds none.
  EXPECT_EQ(world.log().Count(LogLevel::Warning, PickCameraMissingText), 2u);
}

// A camera built after the engine in the same scene build is not enabled yet when the engine
// starts up; it is still the scene's main camera.
TEST_F(PickingTest, StartUpTakesTheMainCameraBuiltAlongside) {
  // Removing the fixture's camera leaves the one built below as the sole candidate for the main
  // camera.
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&camera->gameObject()));
  TouchGestureEngine* built = nullptr;
  engine::Camera* later = nullptr;
  world.Build([&] {
    // The fixture's engine is still the active one, so this one stays idle, but its start-up looks
    // for a camera all the same.
    built = &world.Create("Engine").AddComponent<TouchGestureEngine>();
    built->pickOnTouch = true;
    engine::GameObject& object = world.Create("Later Camera");
    object.tag = std::string(engine::kMainCameraTag);
    later = &object.AddComponent<engine::Camera>();
  });
  EXPECT_EQ(built->pickCamera.Get(), later);
  EXPECT_FALSE(world.log().Contains(LogLevel::Warning, NoPickCameraText));
}

TEST_F(PickingTest, StartUpWarnsWithoutAMainCameraWhenPickingIsOn) {
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&camera->gameObject()));
  world.Build([&] { world.Create("Quiet").AddComponent<TouchGestureEngine>(); });
  EXPECT_FALSE(world.log().Contains(LogLevel::Warning, NoPickCameraText));
  // Setting the flag inside the build puts it in place before the start-up check reads it; the
  // engine above keeps the default, off, and stays quiet.
  world.Build([&] { world.Create("Picky").AddComponent<TouchGestureEngine>().pickOnTouch = true; });
  EXPECT_EQ(world.log().Count(LogLevel::Warning, NoPickCameraText), 1u);
}

// A user-interface panel (layer 5) over the screen centre, seen by its own camera.
class OverUiTest : public GestureTest {
 protected:
  static constexpr int kUiLayer = 5;
  OverUiTest() {
    engine::GameObject& uiCamera = world.Create("UI Camera");
    uiCamera.transform().set_position({0.0f, 0.0f, -10.0f});
    gestures->uiCameras.push_back(engine::Ref<engine::Camera>(&uiCamera.AddComponent<engine::Camera>()));
    gestures->uiLayers.value = 1 << kUiLayer;
    // The interface test is off by default, and without it the panel would have no effect on the
    // reports.
    gestures->uiLayerTestEnabled = true;
    AddBox("Panel", {0, 0, 0}, kUiLayer, 4.0f);  // about 133 pixels around the centre
  }
};

TEST_F(OverUiTest, AFingerThatBeganOverTheInterfaceOnlyEnds) {
  // Whether a finger is withheld is settled at its touch-down and holds until it ends. Finger 1
  // therefore reports normally on its second touch, which lands beside the panel.
  ExpectFrames({
      {Down(1, 512, 384), ""},
      {Hold, ""},
      {Move(1, 900, 384), ""},  // leaving the panel changes nothing
      {Up(1), "FingerEnded"},
      {Down(1, 100, 100), "FingerBegan FingerHeld"},
      {Set(1, engine::TouchPhase::Canceled, 100, 100), "FingerCanceled FingerEnded"},
      {Down(2, 512, 384), ""},
      {Set(2, engine::TouchPhase::Canceled, 512, 384), "FingerCanceled FingerEnded"},
  });
}

TEST_F(OverUiTest, TheTestIsOffByDefault) {
  gestures->uiLayerTestEnabled = false;
  Down(1, 512, 384)();
  EXPECT_EQ(Step(), "FingerBegan FingerHeld");
}

TEST_F(OverUiTest, APairOverTheInterfaceReportsNothingButFingerEnds) {
  ExpectFrames({
      {Both(Down(1, 462, 384), Down(2, 562, 384)), ""},
      {Both(Move(1, 452, 384), Move(2, 572, 384)), ""},  // a pinch, withheld
      {Both(Up(1), Up(2)), "FingerEnded FingerEnded"},
      {Hold, ""},
  });
}

TEST_F(OverUiTest, APairOverTheInterfaceLiftingOneByOne) {
  // After a lift the touch count falls from 2 to 1, which would normally raise PairCanceled one
  // frame later. This pair never reported a beginning, so its cancel is withheld too.
  ExpectFrames({
      {Both(Down(1, 462, 384), Down(2, 562, 384)), ""},
      {Up(1), "FingerEnded"},
      {Hold, ""},  // no PairCanceled for the withheld pair
      {Up(2), "FingerEnded"},
  });
}

// Each finger has its own latch: a finger over the interface does not silence another one, and
// a later finger does not release the first one's reports.
TEST_F(OverUiTest, FingersAreWithheldEachOnTheirOwn) {
  Down(1, 512, 384)();
  EXPECT_EQ(Step(), "");
  Down(2, 900, 100)();
  EXPECT_EQ(Step(Only::Fingers), "FingerBegan FingerHeld");
  EXPECT_EQ(Last(Kind::FingerBegan).fingerIndex, 2);
  EXPECT_EQ(Names(last, Only::Pairs), "PairBegan PairHeld");  // not both over the interface
  // Finger 1 leaves the panel here but stays silent, so the FingerHeld of this frame can only be
  // finger 2's.
  Move(1, 512, 200)();
  EXPECT_EQ(Step(Only::Fingers), "FingerHeld");
  EXPECT_EQ(Last(Kind::FingerHeld).fingerIndex, 2);
  Up(2)();
  EXPECT_EQ(Step(Only::Fingers), "FingerTapped FingerEnded");
  Move(1, 512, 100)();
  EXPECT_EQ(Step(Only::Fingers), "");  // finger 1 is still withheld after finger 2's end
  Down(3, 100, 700)();
  EXPECT_EQ(Step(Only::Fingers), "FingerBegan FingerHeld");
  EXPECT_EQ(Last(Kind::FingerBegan).fingerIndex, 3);
}

TEST_F(OverUiTest, AFingerOutsideKeepsReportingWhenAnotherTouchesTheInterface) {
  Down(1, 900, 100)();
  Step();
  Down(2, 512, 384)();
  // The move of 50 pixels falls in the very frame in which finger 2 lands on the panel, so a latch
  // shared by both fingers would swallow this swipe.
  Move(1, 950, 100)();
  EXPECT_EQ(Step(Only::Fingers), "FingerSwipeBegan FingerSwiped FingerHeld");
}

}  // namespace
}  // namespace input::testing
