/*
 * Feeds fingers to the gesture recogniser and checks how the orbit script on the main camera
 * answers. The number of fingers held decides the movement along the view axis, and swipe deltas
 * add up to yaw and pitch, from which the camera's rotation is built.
 */
#include "input/demos/gesture_camera_orbit.h"

#include <gtest/gtest.h>

#include "tests/input/demos/demo_fixture.h"

namespace input::testing {
namespace {

using engine::Vector3;

class CameraOrbitTest : public DemoTest {
 protected:
  CameraOrbitTest() {
    orbit = &camera->gameObject().AddComponent<GestureCameraOrbit>();
    Step();
  }
  GestureCameraOrbit* orbit = nullptr;
};

TEST_F(CameraOrbitTest, FingersHeldMoveTheCameraTwoForwardOrThreeBack) {
  struct Case {
    int fingers;
    float unitsPerSecond;  // along the camera's forward axis
  };
  for (const Case c : {Case{1, 0.0f}, Case{2, 2.0f}, Case{3, -3.0f}, Case{4, 0.0f}}) {
    SCOPED_TRACE(c.fingers);
    // Read afresh for each case, because the camera is not put back between them.
    const Vector3 start = camera->transform().position();
    // Each Down returns a feed that is called at once, so all fingers land in the same frame.
    for (int f = 1; f <= c.fingers; ++f) Down(f, 100.0f * static_cast<float>(f), 100.0f)();
    Steps(16);  // one second
    EXPECT_NEAR(camera->transform().position().z - start.z, c.unitsPerSecond, 1e-4f);
    for (int f = 1; f <= c.fingers; ++f) Up(f)();
    Steps(2);
  }
}

TEST_F(CameraOrbitTest, SwipeTurnsTheCameraOneDegreePerPixel) {
  camera->transform().set_position(Vector3::zero);
  StepWith(Down(1, 500, 300));
  StepWith(Move(1, 560, 300));
  StepWith(Move(1, 600, 330));
  StepWith(Move(1, 640, 350));
  float yaw = 0.0f;
  float pitch = 0.0f;
  // Sums the deltas that were reported, not the 140 x 50 pixels the finger travelled, so the test
  // does not depend on when the swipe is recognised.
  for (const GestureInfoPtr& info : Reports(GestureEventKind::FingerSwiped)) {
    yaw += info->deltaPosition.x;
    pitch += info->deltaPosition.y;
  }
  // Without a reported swipe both sums would be 0 and the comparisons below would prove nothing.
  ASSERT_GT(yaw, 0.0f);
  EXPECT_FLOAT_EQ(orbit->yaw, yaw);
  EXPECT_FLOAT_EQ(orbit->pitch, pitch);
  // Yaw about the world up axis, then pitch about the left axis: the view turns right and up.
  const Vector3 forward = camera->transform().forward();
  // The product applies from right to left: forward is pitched first, then turned about world up.
  const Vector3 expected = engine::Quaternion::AngleAxis(yaw, Vector3::up) *
                           (engine::Quaternion::AngleAxis(pitch, Vector3(-1, 0, 0)) * Vector3::forward);
  EXPECT_NEAR(Vector3::Distance(forward, expected), 0.0f, 1e-5f);
  EXPECT_GT(forward.x, 0.0f);
  EXPECT_GT(forward.y, 0.0f);
}

}  // namespace
}  // namespace input::testing
