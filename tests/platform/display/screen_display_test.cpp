// The text display: one line per change of what the screen shows, never one per frame.
#include "platform/display/screen_display.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/display/world_label.h"
#include "platform/gui/gui.h"
#include "platform/input/screen.h"
#include "platform/object/component.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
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

// The world's lines come from the display as the player would see them, frame after frame: a
// frame like the one before says nothing, yet an object that stopped is still reported once it
// has rested, and its colour and the camera's moves are still seen.
TEST_F(ScreenDisplayTest, TheWorldIsReportedAsItSettlesWhenNothingMoreChanges) {
  Screen::SetResolution(800, 600);
  GameObject& camera = world.Create("Camera");
  camera.tag = std::string(kMainCameraTag);
  camera.transform().set_position({0.0f, 0.0f, -10.0f});
  camera.AddComponent<Camera>();
  GameObject& ball = world.Create("Ball");
  ball.AddComponent<BoxCollider>();
  ball.AddComponent<WorldLabel>().text = "ball";
  const AssetRef<Material> paint = AssetRef<Material>::Make(Shader::Find("Standard"));
  paint->set_color(Color::red);
  ball.AddComponent<MeshRenderer>().set_sharedMaterial(paint);

  std::vector<std::string> said;
  const auto play = [&](int frames) {
    said.clear();
    for (int i = 0; i < frames; ++i)
      for (std::string& line : Frame()) said.push_back(line);
  };
  for (int i = 0; i < 20; ++i) {  // rolling: nothing said on the way
    ball.transform().set_position({-3.0f + 0.2f * static_cast<float>(i), 0.0f, 0.0f});
    EXPECT_THAT(Frame(), IsEmpty()) << i;
  }
  play(10);  // a sixth of a second at rest: not yet
  EXPECT_THAT(said, IsEmpty());
  play(10);
  EXPECT_THAT(said, ElementsAre("screen: ball at 442 300"));
  play(120);
  EXPECT_THAT(said, IsEmpty());
  paint->set_color(Color::blue);
  EXPECT_THAT(Frame(), ElementsAre("screen: ball turns blue"));
  camera.transform().set_position({2.0f, 0.0f, -10.0f});  // the view moves, the ball shows elsewhere
  play(30);
  EXPECT_THAT(said, ElementsAre("screen: ball at 338 300"));
  ball.SetActive(false);
  EXPECT_THAT(Frame(), ElementsAre("screen: ball gone"));
}

}  // namespace
}  // namespace engine
