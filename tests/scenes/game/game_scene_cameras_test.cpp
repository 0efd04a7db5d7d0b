// The game scene's cameras: on a later run two fingers pan the main camera within the ground
// rectangle and pinch its view within the zoom limits; the course viewpoints and the tracking
// camera stand ready for the follow camera.
#include <gtest/gtest.h>

#include "platform/input/input_feed.h"
#include "platform/render/camera.h"
#include "tasks/cameras/clamped_smooth_follow.h"
#include "tasks/cameras/touch_camera_pan.h"
#include "tasks/cameras/touch_camera_zoom.h"
#include "tests/game/controller/task_scene_fixture.h"

namespace scenes {
namespace {

using engine::InputFeed;
using engine::Vector2;

class GameSceneCamerasTest : public game::testing::TaskSceneTest {
 protected:
  // Two fingers `apart` pixels apart around `centre`, for one frame.
  void Pair(Vector2 centre, float apart) {
    InputFeed::SetTouch(1, down ? engine::TouchPhase::Moved : engine::TouchPhase::Began,
                        {centre.x - apart / 2, centre.y});
    InputFeed::SetTouch(2, down ? engine::TouchPhase::Moved : engine::TouchPhase::Began,
                        {centre.x + apart / 2, centre.y});
    down = true;
    world.Step();
  }
  bool down = false;
};

TEST_F(GameSceneCamerasTest, TwoFingersPanAndZoomTheMainCameraWithinItsLimits) {
  game::MainGameController& controller = Load();
  engine::GameObject& main = *controller.mainCamera;
  ASSERT_TRUE(main.GetComponent<tasks::TouchCameraPan>());
  ASSERT_TRUE(main.GetComponent<tasks::TouchCameraZoom>());
  const engine::Camera& camera = *main.GetComponent<engine::Camera>();
  const float startX = main.transform().position().x;
  const float startFov = camera.fieldOfView;

  Pair({512, 384}, 100);
  float lowestX = startX;
  for (int frame = 1; frame <= 20; ++frame) {
    Pair({512.0f + static_cast<float>(frame) * 30.0f, 384}, 100.0f + static_cast<float>(frame) * 45.0f);
    const engine::Vector3 p = main.transform().position();
    lowestX = std::min(lowestX, p.x);
    EXPECT_GE(p.x, tasks::TouchCameraPan::kMinimumX);
    EXPECT_LE(p.x, tasks::TouchCameraPan::kMaximumX);
    EXPECT_GE(p.z, tasks::TouchCameraPan::kMinimumZ);
    EXPECT_LE(p.z, tasks::TouchCameraPan::kMaximumZ);
    EXPECT_GE(camera.fieldOfView, 10.0f);
    EXPECT_LE(camera.fieldOfView, 60.0f);
  }
  EXPECT_LT(lowestX, startX - 0.05f);  // the fingers moved right: the view went left
  EXPECT_LT(camera.fieldOfView, startFov);
  EXPECT_EQ(main.GetComponent<tasks::TouchCameraZoom>()->targetZoom, 10.0f);  // spread to the limit
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(GameSceneCamerasTest, TheCourseViewpointsAndTheTrackingCameraStandReady) {
  game::MainGameController& controller = Load();
  EXPECT_GE(Named("CourseViewpointRig").transform().GetChild(0).childCount(), 8);
  // The tracking camera stands inside the tracking box.
  const engine::Vector3 tracking = controller.trackingCamera->transform().position();
  EXPECT_GE(tracking.x, tasks::ClampedSmoothFollow::kMinimumX);
  EXPECT_LE(tracking.x, tasks::ClampedSmoothFollow::kMaximumX);
  EXPECT_GE(tracking.z, tasks::ClampedSmoothFollow::kMinimumZ);
  EXPECT_LE(tracking.z, tasks::ClampedSmoothFollow::kMaximumZ);
}

}  // namespace
}  // namespace scenes
