// A slider keeps its value within its bounds, rounds with wholeNumbers and reports changes.
#include "platform/ui/slider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Drives a slider through its setters and compares the value it keeps with the list of values its
// listener heard. The slider is made by a member initialiser, which runs before the constructor
// body, so the listener can be added there and hears each change from the start of a test.
class SliderTest : public UiTest {
 protected:
  SliderTest() {
    slider.onValueChanged.AddListener([this](float v) { heard.push_back(v); });
  }
  Slider& slider = world.Create("Volume").AddComponent<Slider>();
  std::vector<float> heard;
};

TEST_F(SliderTest, ValueIsClampedToTheBoundsAndReportedWhenItChanges) {
  slider.set_minValue(-2.0f);
  slider.set_maxValue(5.0f);
  struct Case {
    float set;
    float kept;
  };
  // NaN goes to the lower bound, -2, and not to 0, although 0 lies within these bounds.
  for (const Case c : {Case{1.5f, 1.5f}, Case{-3.0f, -2.0f}, Case{9.0f, 5.0f}, Case{5.0f, 5.0f},
                       Case{std::numeric_limits<float>::quiet_NaN(), -2.0f}}) {
    SCOPED_TRACE(c.set);
    slider.set_value(c.set);
    EXPECT_EQ(slider.value(), c.kept);
  }
  EXPECT_THAT(heard, ElementsAre(1.5f, -2.0f, 5.0f, -2.0f));  // setting 5 again changed nothing
}

TEST_F(SliderTest, WholeNumbersRoundHalfToEven) {
  slider.set_maxValue(10.0f);
  slider.set_wholeNumbers(true);
  struct Case {
    float set;
    float kept;
  };
  // The ties 2.5 and 3.5 go to the even neighbours 2 and 4; 12 is still held to the upper bound of
  // 10.
  for (const Case c :
       {Case{2.4f, 2.0f}, Case{2.5f, 2.0f}, Case{3.5f, 4.0f}, Case{9.7f, 10.0f}, Case{12.0f, 10.0f}}) {
    SCOPED_TRACE(c.set);
    slider.set_value(c.set);
    EXPECT_EQ(slider.value(), c.kept);
  }
}

TEST_F(SliderTest, MovingABoundPullsTheValueAndNotifies) {
  slider.set_maxValue(10.0f);
  slider.set_value(8.0f);
  // Drops the report of 8, so the list below starts with the change the bound causes.
  heard.clear();
  slider.set_maxValue(6.0f);
  EXPECT_EQ(slider.value(), 6.0f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.0f);
  // Half of the range 0..6 is 3, and this setter notifies too. The silent setter below changes the
  // value to 1 without adding to the list.
  slider.set_normalizedValue(0.5f);
  EXPECT_EQ(slider.value(), 3.0f);
  slider.SetValueWithoutNotify(1.0f);
  EXPECT_EQ(slider.value(), 1.0f);
  EXPECT_THAT(heard, ElementsAre(6.0f, 3.0f));
}

}  // namespace
}  // namespace engine::testing
