/*
 * Checks the values a GestureInfo works out from its own fields: swipe angle, rectangle test,
 * normalized position and world point. The tests fill in the fields by hand and run no frame, so a
 * failure points at the calculation and not at gesture detection. The angle needs nothing but
 * swipeVector, while the other tests use the gesture fixture because their results also depend on
 * the screen size or the active engine's pickCamera.
 */
#include "input/gestures/gesture_info.h"

#include <gtest/gtest.h>

#include "tests/input/gestures/gesture_fixture.h"

namespace input::testing {
namespace {

using engine::Rect;
using engine::Vector2;

TEST(GestureInfoTest, SwipeOrDragAngle) {
  struct Case {
    Vector2 vector;
    float degrees;
  };
  for (const Case& c : {Case{{0, 50}, 90}, Case{{-3, 0}, 180}, Case{{0, 0}, 0}, Case{{7, 0}, 0},
                        Case{{0, -2}, -90}, Case{{5, 5}, 45}}) {
    GestureInfo info;
    info.swipeVector = c.vector;
    EXPECT_NEAR(info.GetSwipeOrDragAngle(), c.degrees, 1e-4f) << c.vector.ToString();
  }
}

class GestureInfoScreenTest : public GestureTest {};

TEST_F(GestureInfoScreenTest, IsInRectFlipsGuiRectanglesOnly) {
  struct Case {
    Vector2 position;
    bool guiSpace;
    bool inside;
  };
  // GUI space counts y from the top of the 768-pixel screen: y = 700 lies 68 below the top and is
  // inside, y = 50 lies 718 below it and is outside.
  const Case cases[] = {
      {{50, 700}, true, true}, {{50, 50}, true, false},   {{50, 700}, false, false},
      {{50, 50}, false, true}, {{100, 50}, false, false},  // half-open: the right edge is outside
  };
  for (const Case& c : cases) {
    GestureInfo info;
    info.position = c.position;
    EXPECT_EQ(info.IsInRect(c.guiSpace, Rect(0, 0, 100, 100)), c.inside)
        << c.position.ToString() << c.guiSpace;
  }
}

TEST_F(GestureInfoScreenTest, NormalizedPosition) {
  GestureInfo info;
  info.position = {512, 384};
  EXPECT_EQ(info.NormalizedPosition(), Vector2(0.5f, 0.5f));
  engine::Screen::SetResolution(640, 480);
  info.position = {160, 480};
  EXPECT_EQ(info.NormalizedPosition(), Vector2(0.25f, 1.0f));
}

TEST_F(GestureInfoScreenTest, TouchToWorldPoint) {
  gestures->pickCamera = engine::Ref<engine::Camera>(&AddMainCamera());  // at z = -10 looking along +z
  GestureInfo info;
  info.position = {512, 384};
  const engine::Vector3 ahead = info.GetTouchToWorldPoint(10, false);
  EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
  EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
  EXPECT_NEAR(ahead.z, 0.0f, 1e-4f);
  // With true the first argument is a world z instead of a distance from the camera. From z = -10
  // a distance of 10 also ends at z = 0, so both calls give the same point.
  const engine::Vector3 atWorldZero = info.GetTouchToWorldPoint(0, true);
  EXPECT_NEAR(atWorldZero.z, 0.0f, 1e-4f);
  EXPECT_NEAR(atWorldZero.x, ahead.x, 1e-4f);
}

TEST_F(GestureInfoScreenTest, TouchToWorldPointNeedsAnEngineAndACamera) {
  GestureInfo info;
  EXPECT_THROW((void)info.GetTouchToWorldPoint(10, false), engine::MissingReferenceError);  // no camera
  ResetGesturesForTests();
  EXPECT_THROW((void)info.GetTouchToWorldPoint(10, false), engine::MissingReferenceError);  // no engine
}

}  // namespace
}  // namespace input::testing
