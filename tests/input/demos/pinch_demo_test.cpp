/*
 * Checks how pinch steps change an object's scale and how the end of the pair puts it into a
 * resting state. The scale changes by the frame time multiplied by the pinch distance, while twist
 * recognition is switched off until the pair lifts. A second scene shows that a pair elsewhere
 * leaves the object alone.
 */
#include "input/demos/pinch_demo.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/text.h"
#include "tests/input/demos/demo_fixture.h"

namespace input::testing {
namespace {

using engine::Vector3;

TEST_F(DemoTest, PinchDemoScalesWithThePinchAndRestsWhenItEnds) {
  engine::GameObject& object = AddPickable("Pinchable", Vector3::zero, 4.0f);
  engine::TextMesh& label = AddLabel(object, PinchLabelChildName);
  object.AddComponent<PinchDemo>();
  Step();

  StepWith(PairDown({100, 0}));
  EXPECT_FALSE(TouchGestureEngine::TwistEnabled());
  EXPECT_TRUE(TouchGestureEngine::PinchEnabled());
  StepWith(PairMove({140, 0}));  // out by 40
  // 1/16 * 40 = 2.5, so the scale goes from 1 to 3.5; the 20-pixel step back then takes off 1.25,
  // leaving 2.25.
  const float d = kDt * 40.0f;
  EXPECT_NEAR(object.transform().localScale().x, 1.0f + d, 1e-5f);
  EXPECT_NEAR(object.transform().localScale().z, 1.0f + d, 1e-5f);
  EXPECT_EQ(label.text, std::string(PinchTextPrefix) + engine::ToText(40.0f));
  StepWith(PairMove({120, 0}));  // in by 20
  EXPECT_NEAR(object.transform().localScale().y, 1.0f + d - kDt * 20.0f, 1e-5f);

  StepWith(PairUp);
  // The end sets a fixed scale instead of returning to the 1 the object started with.
  EXPECT_EQ(object.transform().localScale(), Vector3(1.7f, 1.7f, 1.7f));
  EXPECT_TRUE(TouchGestureEngine::TwistEnabled());
  EXPECT_EQ(label.text, PinchResetText);
}

TEST_F(DemoTest, PinchDemoIgnoresPairsOnOtherObjects) {
  engine::GameObject& object = AddPickable("Pinchable", Vector3(5, 0, 0), 2.0f);
  engine::TextMesh& label = AddLabel(object, PinchLabelChildName);
  object.AddComponent<PinchDemo>();
  Step();
  StepWith(PairDown({100, 0}));
  StepWith(PairMove({160, 0}));
  StepWith(PairUp);
  EXPECT_EQ(object.transform().localScale(), Vector3::one);
  EXPECT_TRUE(TouchGestureEngine::TwistEnabled());
  EXPECT_EQ(label.text, "");
}

}  // namespace
}  // namespace input::testing
