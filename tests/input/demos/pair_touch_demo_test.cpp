/*
 * Drives a pair touch on a labelled object through the demo fixture and checks that the demo
 * recolours it, writes the hold time, and undoes both when the pair lifts.
 */
#include "input/demos/pair_touch_demo.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/text.h"
#include "tests/input/demos/demo_fixture.h"

namespace input::testing {
namespace {

using engine::Vector3;

TEST_F(DemoTest, PairTouchShowsItsTimeAndResetsWhenItEnds) {
  engine::GameObject& object = AddPickable("Touchable", Vector3::zero, 6.0f);
  engine::TextMesh& label = AddLabel(object, TouchLabelChildName);
  object.AddComponent<PairTouchDemo>();
  Step();
  StepWith(PairDown({100, 0}));
  EXPECT_NE(ColorOf(object), engine::Color::white);
  Steps(8);
  // Eight frames of 1/16 s make 0.5 s, so the two checks below pin both the source and the format
  // of the text.
  const float held = Reports(GestureEventKind::PairHeld).back()->actionTime;
  EXPECT_EQ(label.text, std::string(TouchTimePrefix) + engine::FormatValue(held, NumberFormat));
  EXPECT_EQ(label.text, std::string(TouchTimePrefix) + "0.50");
  StepWith(PairUp);
  EXPECT_EQ(ColorOf(object), engine::Color::white);
  EXPECT_EQ(label.text, TouchResetText);
}

}  // namespace
}  // namespace input::testing
