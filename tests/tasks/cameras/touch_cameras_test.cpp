// The touch pan and pinch zoom of the main camera: the gate, the ground rectangle, the glide after
// a drag, and the zoom limits for perspective and orthographic cameras.
#include <gtest/gtest.h>

#include <cmath>

#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "platform/input/input_feed.h"
#include "platform/math/quaternion.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"
#include "tasks/cameras/touch_camera_pan.h"
#include "tasks/cameras/touch_camera_zoom.h"

namespace tasks {
namespace {

using engine::InputFeed;
using engine::PlayerPrefs;
using engine::Vector3;
using engine::testing::kFrame;

class TouchCamerasTest : public ::testing::Test {
 protected:
  TouchCamerasTest() {
    game::ResetSharedState();
    PlayerPrefs::SetInt(game::TutorialStepKey, 1);
    camera = world.Create("Main Camera");
    camera->tag = std::string(engine::kMainCameraTag);
    // Looking straight down: a drag on the screen is a drag across the ground.
    camera->transform().set_position(start);
    camera->transform().set_rotation(engine::Quaternion::Euler(90, 0, 0));
    view = camera->AddComponent<engine::Camera>();
    view->fieldOfView = 30.0f;
    pan = camera->AddComponent<TouchCameraPan>();
    pan->dragDistance = 100.0f;
    zoom = camera->AddComponent<TouchCameraZoom>();
    world.Step();
  }
  ~TouchCamerasTest() override { game::ResetSharedState(); }

  // One finger down at x, then moved by dx pixels to the right, one frame each.
  void Drag(float x, float dx) {
    InputFeed::TouchDown(1, {x, 300});
    world.Step();
    InputFeed::TouchMove(1, {x + dx, 300});
    world.Step();
  }
  // Two fingers around the screen centre, `from` then `to` pixels apart (one frame each).
  void Pinch(float from, float to) {
    InputFeed::TouchDown(1, {512 - from / 2, 384});
    InputFeed::TouchDown(2, {512 + from / 2, 384});
    world.Step();
    InputFeed::TouchMove(1, {512 - to / 2, 384});
    InputFeed::TouchMove(2, {512 + to / 2, 384});
    world.Step();
    InputFeed::TouchUp(1);
    InputFeed::TouchUp(2);
    world.Step();
  }
  [[nodiscard]] Vector3 Position() const { return camera->transform().position(); }

  const Vector3 start{250.0f, 40.0f, 150.0f};
  engine::testing::HeadlessWorld world;
  engine::Ref<engine::GameObject> camera;
  engine::Ref<engine::Camera> view;
  engine::Ref<TouchCameraPan> pan;
  engine::Ref<TouchCameraZoom> zoom;
};

TEST_F(TouchCamerasTest, TheCameraMovesAgainstTheFingersAndGlidesOnByTheExponentialShare) {
  Drag(400, 100);
  const float moved = start.x - Position().x;
  EXPECT_GT(moved, 0.0f);  // fingers right, camera left: the ground follows the fingers
  EXPECT_FLOAT_EQ(Position().y, start.y);
  InputFeed::TouchUp(1);
  world.Step();
  const float share = 1.0f - std::exp(-10.0f * kFrame);
  // Frame by frame the camera covers the share of what is left: moves fall by e^(-10 dt).
  float last = moved;
  for (int frame = 0; frame < 3; ++frame) {
    const float before = Position().x;
    const Vector3 remaining = pan->remainingDelta;
    world.Step();
    const float step = before - Position().x;
    EXPECT_NEAR(step, -remaining.x * share, 1e-4f);
    EXPECT_LT(step, last);
    last = step;
  }
}

TEST_F(TouchCamerasTest, TheClampStopsAtTheRectangleAndTheCutOffPartIsLost) {
  camera->transform().set_position({349.5f, 40.0f, 237.0f});
  pan->remainingDelta = {40.0f, 0.0f, 40.0f};
  world.Step();
  EXPECT_EQ(Position().x, 350.0f);
  EXPECT_EQ(Position().z, 238.5f);
  EXPECT_EQ(Position().y, 40.0f);
  // The kept part of the delta still pushes outward; a push back moves at once.
  pan->remainingDelta = {-10.0f, 0.0f, 0.0f};
  world.Step();
  EXPECT_LT(Position().x, 350.0f);
}

TEST_F(TouchCamerasTest, NothingMovesWhileBusyOrBeforeTheTutorialAndTheDeltaWaits) {
  for (const bool busy : {true, false}) {
    SCOPED_TRACE(busy ? "busy" : "first run");
    game::GameFlags::busy = busy;
    if (!busy) PlayerPrefs::DeleteKey(game::TutorialStepKey);
    const float fov = view->fieldOfView;
    pan->remainingDelta = {5.0f, 0.0f, 0.0f};
    Drag(400, 100);
    InputFeed::TouchUp(1);
    world.Step();
    Pinch(100, 400);
    EXPECT_EQ(Position(), start);
    EXPECT_EQ(view->fieldOfView, fov);
    EXPECT_EQ(pan->remainingDelta, Vector3(5.0f, 0.0f, 0.0f));
  }
  PlayerPrefs::SetInt(game::TutorialStepKey, 1);
  world.Step();
  EXPECT_GT(Position().x, start.x);  // the waiting delta is applied once the gate opens
}

TEST_F(TouchCamerasTest, PinchingKeepsTheZoomBetweenItsLimits) {
  struct Case {
    const char* name;
    bool orthographic;
    float zoomAtStart;
    float from, to;  // finger distance, pixels
    float target;    // the zoom target after the pinch
  };
  const Case cases[] = {
      {"spreading at the minimum stays there", false, 10.0f, 100, 400, 10.0f},
      {"closing stops at the maximum", false, 30.0f, 400, 50, 60.0f},
      {"spreading halves", false, 40.0f, 100, 200, 20.0f},
      {"orthographic size, same limits", true, 30.0f, 400, 50, 60.0f},
      {"a start above the limit is pulled in", false, 100.0f, 100, 100, 60.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->orthographic = c.orthographic;
    zoom->SetCurrentZoom(c.zoomAtStart);
    zoom->targetZoom = c.zoomAtStart;
    Pinch(c.from, c.to);
    EXPECT_NEAR(zoom->targetZoom, c.target, 1e-3f);
    world.StepFrames(120);
    EXPECT_NEAR(zoom->GetCurrentZoom(), c.target, 1e-3f);
    EXPECT_EQ(c.orthographic ? view->fieldOfView : view->orthographicSize, c.orthographic ? 30.0f : 5.0f);
    view->orthographicSize = 5.0f;
    view->fieldOfView = 30.0f;
  }
}

TEST_F(TouchCamerasTest, TheZoomStartsFromTheCameraAndAMismatchedFingerCountPinchesNothing) {
  EXPECT_EQ(zoom->targetZoom, 30.0f);
  zoom->requiredFingerCount = 3;
  Pinch(100, 400);
  EXPECT_EQ(zoom->targetZoom, 30.0f);
  zoom->wheelSensitivity = 0.5f;
  InputFeed::SetScroll({0, 1});
  world.Step();
  EXPECT_FLOAT_EQ(zoom->targetZoom, 45.0f);
}

}  // namespace
}  // namespace tasks
