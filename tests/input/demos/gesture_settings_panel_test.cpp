/*
 * Clicks the panel's two toggles and checks that they drive the recogniser's global twist and
 * pinch switches. Clicks are aimed with the rectangles of the last drawn frame, so a frame must
 * have been stepped before each one; the fixture's constructor steps the first.
 */
#include "input/demos/gesture_settings_panel.h"

#include <gtest/gtest.h>

#include "platform/gui/gui_coordinates.h"
#include "platform/gui/gui_draw_list.h"
#include "tests/input/demos/demo_fixture.h"

namespace input::testing {
namespace {

using engine::GuiDrawKind;
using engine::GuiDrawList;

class GestureSettingsPanelTest : public DemoTest {
 protected:
  GestureSettingsPanelTest() {
    panel = &world.Create("Settings").AddComponent<GestureSettingsPanel>();
    Step();
  }
  // Clicks the toggle drawn at `index` in the last frame.
  void ClickToggle(std::size_t index) {
    // at() throws on a missing toggle instead of reading past the list.
    const engine::Rect r = GuiDrawList::OfKind(GuiDrawKind::Toggle).at(index).screenRect;
    engine::InputFeed::SetMousePosition(engine::ScreenPointFromGui({r.x + 5, r.y + 5}));
    engine::InputFeed::SetMouseButton(0, true);
    Step();
    engine::InputFeed::SetMouseButton(0, false);
    Step();
  }
  GestureSettingsPanel* panel = nullptr;
};

TEST_F(GestureSettingsPanelTest, TogglesSwitchTwistAndPinchRecognition) {
  const auto toggles = GuiDrawList::OfKind(GuiDrawKind::Toggle);
  ASSERT_EQ(toggles.size(), 2u);
  EXPECT_EQ(toggles[0].text, TwistToggleText);
  EXPECT_EQ(toggles[1].text, PinchToggleText);
  EXPECT_TRUE(TouchGestureEngine::TwistEnabled());

  ClickToggle(0);
  // The twist toggle changes its own field and switch and leaves pinch on.
  EXPECT_FALSE(panel->twistOn);
  EXPECT_FALSE(TouchGestureEngine::TwistEnabled());
  EXPECT_TRUE(TouchGestureEngine::PinchEnabled());
  ClickToggle(1);
  EXPECT_FALSE(TouchGestureEngine::PinchEnabled());
}

// The panel writes both switches in every pass: a change made elsewhere lasts until the next one.
TEST_F(GestureSettingsPanelTest, ItsTogglesOverrideOtherScripts) {
  ClickToggle(0);
  // The panel's field is still off after the click, so the next Step writes false over this true.
  TouchGestureEngine::set_TwistEnabled(true);
  Step();
  EXPECT_FALSE(TouchGestureEngine::TwistEnabled());
}

}  // namespace
}  // namespace input::testing
