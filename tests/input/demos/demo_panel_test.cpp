/*
 * Steps the demo panels for a frame and reads back the GUI draw list to check which boxes, buttons
 * and labels were drawn, where and with what text. Expected rectangles come from a 1024 x 768
 * layout stretched to the current resolution, each axis by its own factor. Clicks go in as mouse
 * input over separate frames, and a registered stand-alone menu scene with one marker object shows
 * whether the back button really loaded it.
 */
#include "input/demos/demo_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/demos/demo_text_panels.h"
#include "platform/gui/gui_coordinates.h"
#include "platform/gui/gui_draw_list.h"
#include "platform/input/screen.h"
#include "platform/scene/scene_manager.h"
#include "tests/input/demos/demo_fixture.h"

namespace input::testing {
namespace {

using engine::GuiDrawCommand;
using engine::GuiDrawKind;
using engine::GuiDrawList;
using engine::Rect;

class DemoPanelTest : public DemoTest {
 protected:
  DemoPanelTest() {
    engine::SceneRegistry::Clear();
    // The marker object is all this scene creates, so finding it later proves that the load ran.
    engine::SceneRegistry::Register(std::string(DemoMenuSceneName),
                                    [] { engine::GameObject::Create("MenuMarker"); });
  }
  ~DemoPanelTest() override { engine::SceneRegistry::Clear(); }

  static std::vector<std::string> Texts(GuiDrawKind kind) {
    std::vector<std::string> out;
    for (const GuiDrawCommand& c : GuiDrawList::OfKind(kind)) out.push_back(c.text);
    return out;
  }
  // Presses and releases the pointer at a point of the screen given from the top left.
  void Click(engine::Vector2 guiPoint) {
    // Mouse positions count y from the bottom and GUI points from the top, hence the conversion.
    engine::InputFeed::SetMousePosition(engine::ScreenPointFromGui(guiPoint));
    engine::InputFeed::SetMouseButton(0, true);
    Step();
    // The release needs a frame of its own; set before the first Step, it would hide the press.
    engine::InputFeed::SetMouseButton(0, false);
    Step();
  }
};

TEST_F(DemoPanelTest, FrameStretchesTheLayoutAndTheBackButtonLoadsTheMenu) {
  // Twice the layout size on both axes: the button at (412, 700), 200 x 50, is drawn at (824,
  // 1400), 400 x 100.
  engine::Screen::SetResolution(2048, 1536);
  world.Create("Panel").AddComponent<TouchDemoInfoPanelA>();
  Step();
  const auto boxes = GuiDrawList::OfKind(GuiDrawKind::Box);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].screenRect, Rect(0, -8, 2048, 60));
  const auto buttons = GuiDrawList::OfKind(GuiDrawKind::Button);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].text, BackButtonText);
  EXPECT_EQ(buttons[0].screenRect, Rect(824, 1400, 400, 100));
  EXPECT_EQ(Texts(GuiDrawKind::Label), std::vector<std::string>{std::string(InfoPanelAText)});

  // Just inside the button's top left corner at (824, 1400).
  Click({830, 1410});
  EXPECT_TRUE(engine::GameObject::Find("MenuMarker"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, DemoMenuSceneName);
}

TEST_F(DemoPanelTest, UnevenScreensStretchEachAxisOnItsOwn) {
  engine::Screen::SetResolution(1136, 640);
  world.Create("Panel").AddComponent<TouchDemoMenuPanel>();
  Step();
  const GuiDrawCommand button = GuiDrawList::OfKind(GuiDrawKind::Button).at(0);
  // 1136 / 1024 = 1.109375 across but 640 / 768 = 0.8333 down, so the button lands at about
  // (457.06, 583.33) and measures 221.88 x 41.67.
  EXPECT_FLOAT_EQ(button.screenRect.x, 412 * 1.109375f);
  EXPECT_FLOAT_EQ(button.screenRect.width, 200 * 1.109375f);
  EXPECT_NEAR(button.screenRect.y, 700 * (640.0f / 768.0f), 1e-3f);
  EXPECT_NEAR(button.screenRect.height, 50 * (640.0f / 768.0f), 1e-3f);
}

TEST_F(DemoPanelTest, TextPanelsShowTheirLinesTopToBottom) {
  struct Case {
    const char* panel;
    std::vector<std::string_view> lines;
    float firstGap;  // pixels of space after the first line
  };
  const std::vector<Case> cases = {
      {"menu", {MenuPanelTitleText, MenuPanelLineTextA, MenuPanelLineTextB, MenuPanelLineTextC}, 15},
      {"B",
       {InfoPanelBTitleText, InfoPanelBLineTextA, InfoPanelBLineTextB, InfoPanelBLineTextC,
        InfoPanelBLineTextD, InfoPanelBLineTextE},
       10},
      {"C", {InfoPanelCLineTextA, InfoPanelCLineTextB}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    engine::GameObject& object = world.Create(c.panel);
    // The names are compared as string views because comparing the raw pointers would not compare
    // the text.
    if (std::string_view(c.panel) == "menu") object.AddComponent<TouchDemoMenuPanel>();
    if (std::string_view(c.panel) == "B") object.AddComponent<TouchDemoInfoPanelB>();
    if (std::string_view(c.panel) == "C") object.AddComponent<TouchDemoInfoPanelC>();
    Step();
    const auto labels = GuiDrawList::OfKind(GuiDrawKind::Label);
    // A fatal check: the lines below index the labels by the expected count and read labels[1]
    // without a further test.
    ASSERT_EQ(labels.size(), c.lines.size());
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i].text, c.lines[i]);
    EXPECT_FLOAT_EQ(labels[0].rect.y, 0.0f);
    // Only the first line may be followed by extra space. From the third label on, each starts
    // exactly where the one before ends; panel C has two labels and skips that loop.
    EXPECT_FLOAT_EQ(labels[1].rect.y, labels[0].rect.height + c.firstGap);
    for (std::size_t i = 2; i < labels.size(); ++i)
      EXPECT_FLOAT_EQ(labels[i].rect.y, labels[i - 1].rect.y + labels[i - 1].rect.height);
    // Removes the panel before the next case, whose label count would otherwise include this one's
    // lines.
    engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&object));
  }
}

}  // namespace
}  // namespace input::testing
