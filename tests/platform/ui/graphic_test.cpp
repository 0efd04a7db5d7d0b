// Colour and alpha cross-fades advance with the frame and reach their target after the duration.
#include "platform/ui/graphic.h"

#include <gtest/gtest.h>

#include "platform/loop/time.h"
#include "platform/ui/image.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// At this step a fade of 0.5 s takes 10 frames and one of 1 s takes 20.
constexpr float kDt = 0.05f;

class GraphicTest : public UiTest {
 protected:
  // Declared before image, which is added to it during initialisation.
  GameObject& indicator = world.Create("Indicator");
  Image& image = indicator.AddComponent<Image>();
};

TEST_F(GraphicTest, CrossFadeColorIsLinearAndLandsExactlyOnTheTarget) {
  image.CrossFadeColor(Color::blue, 0.5f, false, true);
  EXPECT_EQ(image.color, Color::white);  // nothing before the next frame
  EXPECT_TRUE(image.isCrossFading());
  world.StepFrames(5, kDt);
  // Five of ten frames are half the way from white to blue: red and green fall from 1 to 0.5,
  // while blue is 1 at both ends.
  EXPECT_EQ(image.color, Color(0.5f, 0.5f, 1.0f, 1.0f));
  world.StepFrames(4, kDt);
  EXPECT_TRUE(image.isCrossFading());
  world.Step(kDt);
  EXPECT_FALSE(image.isCrossFading());
  // Compared exactly, since the last step must set the target itself and not a rounded sum of
  // steps.
  EXPECT_EQ(image.color.r, 0.0f);
  EXPECT_EQ(image.color.b, 1.0f);
}

TEST_F(GraphicTest, CrossFadeAlphaKeepsTheColourAndUseAlphaFalseKeepsTheAlpha) {
  image.color = Color(1.0f, 0.0f, 0.0f, 1.0f);
  image.CrossFadeAlpha(0.0f, 1.0f, false);
  world.StepFrames(10, kDt);
  EXPECT_EQ(image.color, Color(1.0f, 0.0f, 0.0f, 0.5f));
  world.StepFrames(10, kDt);
  EXPECT_EQ(image.color.a, 0.0f);

  // The target colour has alpha 1, but the last argument leaves alpha out of the fade, so it stays
  // at the 0 reached above.
  image.CrossFadeColor(Color(0.0f, 0.0f, 1.0f, 1.0f), 0.5f, false, false);
  world.StepFrames(10, kDt);
  EXPECT_EQ(image.color, Color(0.0f, 0.0f, 1.0f, 0.0f));
}

TEST_F(GraphicTest, ZeroDurationOrAnInactiveGraphicSetsAtOnce) {
  image.CrossFadeColor(Color::blue, 0.0f, false, true);
  EXPECT_EQ(image.color, Color::blue);
  EXPECT_FALSE(image.isCrossFading());
  indicator.SetActive(false);
  // An inactive graphic can't fade over frames, so the 2 s are ignored and the target is set
  // immediately.
  image.CrossFadeAlpha(0.25f, 2.0f, false);
  EXPECT_EQ(image.color.a, 0.25f);
  EXPECT_FALSE(image.isCrossFading());
}

TEST_F(GraphicTest, ScaledFadesPauseWithTimeAndUnscaledOnesDoNot) {
  Image& other = world.Create("Other").AddComponent<Image>();
  Time::set_timeScale(0.0f);
  image.CrossFadeAlpha(0.0f, 0.5f, false);
  other.CrossFadeAlpha(0.0f, 0.5f, true);
  // Ten frames are 0.5 s of unscaled time, the whole of one fade, and no scaled time at all for
  // the other.
  world.StepFrames(10, kDt);
  EXPECT_EQ(image.color.a, 1.0f);
  EXPECT_EQ(other.color.a, 0.0f);
  Time::set_timeScale(1.0f);
}

TEST_F(GraphicTest, ANewFadeStartsFromTheCurrentColourAndDisablingStopsIt) {
  image.CrossFadeAlpha(0.0f, 1.0f, false);
  world.StepFrames(10, kDt);  // alpha 0.5
  image.CrossFadeAlpha(1.0f, 0.5f, false);
  world.StepFrames(5, kDt);
  // The second fade runs from 0.5 to 1 over ten frames, so five of them give 0.75.
  EXPECT_FLOAT_EQ(image.color.a, 0.75f);
  image.set_enabled(false);
  EXPECT_FALSE(image.isCrossFading());
  image.set_enabled(true);
  world.StepFrames(10, kDt);
  // Enabling the image again doesn't resume the fade; ten more frames would have brought it to 1.
  EXPECT_FLOAT_EQ(image.color.a, 0.75f);
}

TEST_F(GraphicTest, AFadeOfADestroyedGraphicIsDroppedAndTheOthersGoOn) {
  Image& other = world.Create("Other").AddComponent<Image>();
  // Tells whether the image still exists without touching it, as the plain reference dangles once
  // the object is destroyed.
  const Ref<Image> gone(image);
  image.CrossFadeColor(Color::blue, 1.0f, false, true);
  other.CrossFadeAlpha(0.0f, 0.5f, false);
  Object::Destroy(Ref<Object>(indicator));
  world.StepFrames(5, kDt);  // ASan: nothing steps the freed graphic
  EXPECT_FALSE(gone);
  // Half of its 0.5 s has passed, so losing the neighbouring fade didn't make this one skip a
  // step.
  EXPECT_FLOAT_EQ(other.color.a, 0.5f);
  world.StepFrames(5, kDt);
  EXPECT_EQ(other.color.a, 0.0f);
  EXPECT_FALSE(other.isCrossFading());
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace engine::testing
