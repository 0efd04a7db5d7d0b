// The screen fader: the click directions, the blend of every channel, the end of a fade, and a fade
// of no duration.
#include "tasks/scene/screen_fader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/input_feed.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/image.h"

namespace tasks {
namespace {

using engine::Color;
using engine::InputFeed;

class ScreenFaderTest : public ::testing::Test {
 protected:
  ScreenFaderTest() {
    auto& panel = world.Create("FadePanel");
    graphic = panel.AddComponent<engine::Image>();
    fader = panel.AddComponent<ScreenFader>();
    fader->fadeGraphic = graphic;
    world.Step();
  }
  // Returns with the button already set to up, but the fader meets that only in the next stepped
  // frame. One frame runs with the button down, so the tests expect one kFrame of progress.
  void Click(int button) {
    InputFeed::SetMouseButton(button, true);
    world.Step();
    InputFeed::SetMouseButton(button, false);
  }
  [[nodiscard]] Color Shown() const { return graphic->color; }

  engine::testing::HeadlessWorld world;
  engine::Ref<engine::Image> graphic;
  engine::Ref<ScreenFader> fader;
};

TEST_F(ScreenFaderTest, TheLastFaderThatWokeIsTheInstance) {
  EXPECT_EQ(ScreenFader::GetInstance(), fader);
  auto& other = world.Create("Other").AddComponent<ScreenFader>();
  EXPECT_EQ(ScreenFader::GetInstance(), engine::Ref<ScreenFader>(other));
  // Waking the other fader replaced the static instance, so the first has to be put back by hand.
  ScreenFader::SetInstance(fader);
  EXPECT_EQ(ScreenFader::GetInstance(), fader);
}

TEST_F(ScreenFaderTest, ALeftClickFadesFromBlackAndARightClickToBlack) {
  Click(0);
  EXPECT_FALSE(fader->toBlack);
  // A fade from black starts at opaque black and lasts 5 seconds: after one frame alpha has lost
  // kFrame / 5 and the colour channels have gained as much.
  EXPECT_NEAR(Shown().a, 1.0f - engine::testing::kFrame / 5.0f, 1e-5f);
  EXPECT_NEAR(Shown().r, engine::testing::kFrame / 5.0f, 1e-5f);
  world.RunFor(5.1);
  EXPECT_FALSE(fader->fading);
  EXPECT_EQ(Shown(), Color(1, 1, 1, 0));  // clear white

  Click(1);
  EXPECT_TRUE(fader->toBlack);
  EXPECT_NEAR(Shown().a, engine::testing::kFrame / 7.0f, 1e-5f);
  // Half of the 7 seconds: alpha has risen from 0 to 0.5 and green has fallen from 1 to 0.5. The
  // tolerance covers the frame already stepped by the click.
  world.RunFor(3.5);
  EXPECT_NEAR(Shown().a, 0.5f, 0.01f);
  EXPECT_NEAR(Shown().g, 0.5f, 0.01f);
  world.RunFor(4.0);
  EXPECT_EQ(Shown(), Color(0, 0, 0, 1));
  EXPECT_EQ(fader->progress, 1.0f);  // stepping stopped at the far end
}

TEST_F(ScreenFaderTest, BothClicksInOneFrameFadeToBlack) {
  InputFeed::SetMouseButton(0, true);
  InputFeed::SetMouseButton(1, true);
  // Both buttons arrive in the same frame, and the right one's direction and 7 seconds win over
  // the left one's 5.
  world.Step();
  EXPECT_TRUE(fader->toBlack);
  EXPECT_EQ(fader->duration, 7.0f);
}

TEST_F(ScreenFaderTest, AFadeOfNoDurationIsInstantAndNeverNaN) {
  for (const bool toBlack : {true, false}) {
    fader->StartFade(toBlack, 0.0f);
    // With no elapsed time and no duration a plain division would be 0 / 0, which is NaN, so the
    // end colour has to be reached without it.
    world.Step(0.0f);  // even in a paused frame
    EXPECT_FALSE(fader->fading);
    EXPECT_EQ(Shown(), toBlack ? Color(0, 0, 0, 1) : Color(1, 1, 1, 0));
    EXPECT_FALSE(std::isnan(Shown().a));
  }
}

TEST_F(ScreenFaderTest, APausedFrameKeepsAFadeAtItsStart) {
  fader->StartFade(true, 2.0f);
  world.Step(0.0f);
  EXPECT_TRUE(fader->fading);
  EXPECT_EQ(Shown(), Color(1, 1, 1, 0));
}

}  // namespace
}  // namespace tasks
