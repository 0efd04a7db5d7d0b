#include "input/demos/pair_tap_demos.h"

#include <gtest/gtest.h>

#include "tests/input/demos/demo_fixture.h"

namespace input::testing {
namespace {

using engine::Vector3;

TEST_F(DemoTest, PairTapAndDoubleTapRecolourTheirOwnObject) {
  engine::GameObject& tapped = AddPickable("Tapped", Vector3(-3, 0, 0), 4.0f);
  tapped.AddComponent<PairTappedDemo>();
  engine::GameObject& doubled = AddPickable("Doubled", Vector3(3, 0, 0), 4.0f);
  doubled.AddComponent<PairDoubleTappedDemo>();
  Step();
  const engine::Vector2 left{512 - 200, 384};
  const engine::Vector2 right{512 + 200, 384};

  // A pair tap on each: only the tap demo reacts.
  for (engine::Vector2 at : {left, right}) {
    StepWith(PairDown({60, 0}, at));
    StepWith(PairUp);
    Steps(10);
  }
  EXPECT_NE(ColorOf(tapped), engine::Color::white);
  EXPECT_EQ(ColorOf(doubled), engine::Color::white);

  // A quick second pair tap on the right object is a double tap.
  StepWith(PairDown({60, 0}, right));
  StepWith(PairUp);
  StepWith(PairDown({60, 0}, right));
  StepWith(PairUp);
  ASSERT_FALSE(Reports(GestureEventKind::PairDoubleTapped).empty());
  EXPECT_NE(ColorOf(doubled), engine::Color::white);
}

}  // namespace
}  // namespace input::testing
