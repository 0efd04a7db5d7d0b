#include "input/demos/joystick_settings_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/virtual_controls/control_messages.h"
#include "platform/gui/gui_coordinates.h"
#include "platform/gui/gui_draw_list.h"
#include "tests/input/demos/demo_fixture.h"

namespace input::testing {
namespace {

using engine::GuiDrawCommand;
using engine::GuiDrawKind;
using engine::GuiDrawList;
using engine::Rect;

class JoystickPanelTest : public DemoTest {
 protected:
  JoystickPanelTest() {
    stick = &world.Create(std::string(MoveJoystickName)).AddComponent<VirtualJoystick>();
    stick->joystickEnabled = false;  // keeps the joystick's own drawing out of the draw list
    stick->speed = engine::Vector2(50, 10);
    panel = &world.Create("JoystickPanel").AddComponent<JoystickSettingsPanel>();
    Step();
  }
  static std::vector<Rect> Rects() {
    std::vector<Rect> out;
    for (const GuiDrawCommand& c : GuiDrawList::Frame()) out.push_back(c.screenRect);
    return out;
  }
  // Presses and releases the pointer at a GUI point (origin top-left).
  void Click(engine::Vector2 at) {
    engine::InputFeed::SetMousePosition(engine::ScreenPointFromGui(at));
    engine::InputFeed::SetMouseButton(0, true);
    Step();
    engine::InputFeed::SetMouseButton(0, false);
    Step();
  }

  VirtualJoystick* stick = nullptr;
  JoystickSettingsPanel* panel = nullptr;
};

const Rect kPanelToggle{5, 5, 320, 20};
const Rect kBackground{5, 25, 260, 200};
const Rect kSmoothingToggle{10, 30, 200, 20};
const std::vector<Rect> kSmoothingRows = {
    {10, 50, 200, 25}, {130, 55, 125, 20}, {10, 75, 200, 25}, {130, 80, 125, 20}};
const std::vector<Rect> kSpeedAndInversion = {{10, 105, 200, 25},  {130, 110, 125, 20}, {10, 130, 200, 25},
                                              {130, 135, 125, 20}, {10, 160, 200, 20},  {10, 185, 200, 20}};

TEST_F(JoystickPanelTest, PanelFindsTheMoveJoystickAndShowsItsSettings) {
  EXPECT_EQ(panel->joystick, engine::Ref<VirtualJoystick>(stick));
  std::vector<Rect> expected = {kPanelToggle, kBackground, kSmoothingToggle};
  expected.insert(expected.end(), kSpeedAndInversion.begin(), kSpeedAndInversion.end());
  EXPECT_EQ(Rects(), expected);
  const auto labels = GuiDrawList::OfKind(GuiDrawKind::Label);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text, std::string(SpeedXLabel) + "50.0");
  EXPECT_EQ(labels[1].text, std::string(SpeedYLabel) + "10.0");

  // Smoothing on adds its two rows between the toggle and the speed rows, which stay in place.
  Click({20, 40});
  EXPECT_TRUE(stick->smoothValue);
  expected = {kPanelToggle, kBackground, kSmoothingToggle};
  expected.insert(expected.end(), kSmoothingRows.begin(), kSmoothingRows.end());
  expected.insert(expected.end(), kSpeedAndInversion.begin(), kSpeedAndInversion.end());
  EXPECT_EQ(Rects(), expected);

  // The panel's own toggle off leaves only that toggle.
  Click({20, 15});
  EXPECT_FALSE(panel->panelVisible);
  EXPECT_EQ(Rects(), std::vector<Rect>{kPanelToggle});
}

TEST_F(JoystickPanelTest, SlidersAndTogglesEditTheJoystickLive) {
  stick->smoothValue = true;
  Step();
  Click({130, 60});  // the smoothing x slider's left end: 0 is stored as 1
  EXPECT_FLOAT_EQ(stick->Smoothing().x, 1.0f);
  Click({130 + 62.5f, 85});  // the middle of the smoothing y slider
  EXPECT_FLOAT_EQ(stick->Smoothing().y, 100.0f);
  Click({130 + 125 * 0.25f, 115});  // a quarter along speed x: 0..200
  EXPECT_FLOAT_EQ(stick->speed.x, 50.0f);
  Click({130 + 125 * 0.25f, 140});  // speed y runs 0..20
  EXPECT_FLOAT_EQ(stick->speed.y, 5.0f);
  Click({20, 170});
  Click({20, 195});
  EXPECT_TRUE(stick->xInverted);
  EXPECT_TRUE(stick->yInverted);
}

TEST_F(DemoTest, JoystickPanelWithoutTheMoveJoystickFailsAtStart) {
  world.Create("JoystickPanel").AddComponent<JoystickSettingsPanel>();
  Step();
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "MissingReferenceError"));
}

}  // namespace
}  // namespace input::testing
