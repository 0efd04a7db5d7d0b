/*
 * Holds two fingers on an object until the long press begins, then lifts them and checks that
 * colour and label are reset.
 */
#include "input/demos/pair_long_pressed_demo.h"

#include <gtest/gtest.h>

#include "tests/input/demos/demo_fixture.h"

namespace input::testing {
namespace {

using engine::Vector3;

TEST_F(DemoTest, PairLongPressRecoloursAndItsEndResets) {
  engine::GameObject& object = AddPickable("Pressable", Vector3::zero, 6.0f);
  engine::TextMesh& label = AddLabel(object, LongPressLabelChildName);
  object.AddComponent<PairLongPressedDemo>();
  Step();
  StepWith(PairDown({100, 0}));
  // Sixteen frames make a second, so twenty hold the fingers for about 1.25 s.
  Steps(20);  // past the one-second long press
  ASSERT_EQ(Reports(GestureEventKind::PairLongPressBegan).size(), 1u);
  EXPECT_NE(ColorOf(object), engine::Color::white);
  StepWith(PairUp);
  EXPECT_EQ(ColorOf(object), engine::Color::white);
  EXPECT_EQ(label.text, LongPressResetText);
}

}  // namespace
}  // namespace input::testing
