// The interface's cross-fades on the text display: a graphic turning to another colour says so
// once, as its fade begins, however often the fade is started again toward the same colour.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/screen_display.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/image.h"
#include "platform/ui/install.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UiColourChangesTest : public ::testing::Test {
 protected:
  UiColourChangesTest() {
    ResetUiForTests();
    InstallUi(world.engine());
    InstallScreenDisplay(world.engine(), [this](std::string_view line) {
      if (line.find(" turns ") != std::string_view::npos) lines.emplace_back(line);
    });
    lamp.color = Color::blue;
    world.Step();
  }
  ~UiColourChangesTest() override { ResetUiForTests(); }

  // One frame in which `colour` is the lamp's fade target (started anew, as a script does that
  // fades every frame).
  std::vector<std::string> FadeFrame(const Color& colour) {
    lines.clear();
    lamp.CrossFadeColor(colour, 0.25f, false, true);
    world.Step();
    return lines;
  }

  testing::HeadlessWorld world;
  std::vector<std::string> lines;
  GameObject& object = world.Create("Lamp");
  Image& lamp = object.AddComponent<Image>();
};

TEST_F(UiColourChangesTest, AFadeToAnotherColourIsReportedWhenItBeginsAndOnceWhileItIsRestarted) {
  EXPECT_THAT(FadeFrame(Color::white), ElementsAre("screen: Lamp turns white"));
  EXPECT_THAT(FadeFrame(Color::white), IsEmpty());
  EXPECT_THAT(FadeFrame(Color::white), IsEmpty());
  EXPECT_THAT(FadeFrame(Color::blue), ElementsAre("screen: Lamp turns blue"));
  EXPECT_THAT(FadeFrame(Color(1, 0.5f, 0, 1)), ElementsAre("screen: Lamp turns (1.00, 0.50, 0.00, 1.00)"));
}

TEST_F(UiColourChangesTest, AFadeTowardTheColourShownOrOnAHiddenGraphicSaysNothing) {
  EXPECT_THAT(FadeFrame(Color::blue), IsEmpty());
  world.RunFor(0.5);  // the fade is over
  object.SetActive(false);
  EXPECT_THAT(FadeFrame(Color::white), IsEmpty());
  EXPECT_EQ(lamp.color, Color::white);  // set at once, unseen
}

}  // namespace
}  // namespace engine
