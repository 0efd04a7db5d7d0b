// The text display: one line per change of what the screen shows, never one per frame.
#include "platform/display/screen_display.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/gui/gui.h"
#include "platform/input/screen.h"
#include "platform/object/component.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BackButtonGui : public Script {
 public:
  ENGINE_COMPONENT(BackButtonGui)
  std::string caption = "Back";
  void OnGUI() override {
    GUI::Label(Rect(10, 10, 100, 20), "Score 3");
    (void)GUI::Button(Rect(0, 0, 40, 20), caption);
  }
};

class ScreenDisplayTest : public ::testing::Test {
 protected:
  ScreenDisplayTest() {
    InstallScreenDisplay(world.engine(), [this](std::string_view line) { lines.emplace_back(line); });
  }

  std::vector<std::string> Frame() {
    lines.clear();
    world.Step();
    return lines;
  }

  engine::testing::HeadlessWorld world;
  std::vector<std::string> lines;
};

TEST_F(ScreenDisplayTest, ReportsPanelsTextsAndButtonsOnceEachAsTheyChange) {
  GameObject& canvas = world.Create("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& panel = world.Create("ShopPanel", &canvas);
  Text& price = world.Create("Price", &panel).AddComponent<Text>();
  price.text = "10 coins";
  world.Create("BuyButton", &panel).AddComponent<Button>();
  GameObject& loose = world.Create("Hint");  // a text outside any canvas is still on screen
  loose.AddComponent<Text>().text = "tap \"Buy\"\n";

  EXPECT_THAT(Frame(),
              ElementsAre("screen: panel ShopPanel opened", "screen: Price: \"10 coins\"",
                          "screen: Hint: \"tap \\\"Buy\\\"\\n\"", "screen: button BuyButton clickable"));
  EXPECT_THAT(Frame(), IsEmpty());

  price.text = "12 coins";
  EXPECT_THAT(Frame(), ElementsAre("screen: Price: \"12 coins\""));

  panel.transform().GetChild(1).gameObject().GetComponent<Button>()->interactable = false;
  EXPECT_THAT(Frame(), ElementsAre("screen: button BuyButton gone"));

  panel.SetActive(false);
  EXPECT_THAT(Frame(), ElementsAre("screen: panel ShopPanel closed"));
  panel.SetActive(true);
  EXPECT_THAT(Frame(), ElementsAre("screen: panel ShopPanel opened", "screen: Price: \"12 coins\""));

  panel.AddComponent<CanvasGroup>().set_alpha(0.0f);  // faded out: the text is not seen
  price.text = "hidden";
  EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(ScreenDisplayTest, DeepPanelsAreThoseWithAnAnimatorAndChildren) {
  GameObject& canvas = world.Create("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& ui = world.Create("GameUi", &canvas);
  GameObject& popup = world.Create("RewardPopup", &ui);
  popup.AddComponent<Animator>();
  world.Create("RewardText", &popup);
  GameObject& plain = world.Create("Group", &ui);  // children but no animator: not a panel
  world.Create("Child", &plain);
  EXPECT_THAT(Frame(), ElementsAre("screen: panel GameUi opened", "screen: panel RewardPopup opened"));
}

TEST_F(ScreenDisplayTest, GuiTextsAndButtonsAndTheirListing) {
  Screen::SetResolution(800, 600);
  auto& gui = world.Create("Gui").AddComponent<BackButtonGui>();
  EXPECT_THAT(Frame(), ElementsAre("screen: GUI Label: \"Score 3\"", "screen: GUI Button: \"Back\"",
                                   "screen: GUI Button \"Back\" clickable"));
  EXPECT_THAT(Frame(), IsEmpty());
  gui.caption = "Home";
  EXPECT_THAT(Frame(), ElementsAre("screen: GUI Button: \"Home\""));

  world.Create("PlayButton").AddComponent<Button>();
  world.Step();
  EXPECT_THAT(ListButtons(CaptureScreen()),
              ElementsAre("click PlayButton", "tap 20 590  # GUI Button \"Home\""));
}

}  // namespace
}  // namespace engine
