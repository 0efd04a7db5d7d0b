// EventSystem::Click, the driver's way to press a button (the input script's `click NAME`).
#include "platform/ui/button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Gives each test an active Button on an element named Play, with a listener that counts the
// clicks that got through.
class ButtonTest : public UiTest {
 protected:
  ButtonTest() : play(Element("Play", {100, 100})), button(play.AddComponent<Button>()) {
    button.onClick.AddListener([this] { ++clicks; });
  }
  // Must stay declared before button: members are initialised in this order, and the button is
  // added to this object.
  GameObject& play;
  Button& button;
  int clicks = 0;
};

// Presses once by reference and once by name, with no event system in the world, so two clicks are
// expected.
TEST_F(ButtonTest, ClickRunsTheButtonWithoutAnEventSystem) {
  EXPECT_EQ(EventSystem::current(), Ref<EventSystem>());
  EXPECT_TRUE(EventSystem::Click(play));
  EXPECT_TRUE(EventSystem::Click("Play"));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(world.log().Count(LogLevel::Warning), 0u);
}

TEST_F(ButtonTest, ClickThatCannotPressIsAWarningAndDoesNothing) {
  GameObject& group = world.Create("Group");
  // Play sits under Group so that the cases can also block it from above, through the parent's
  // CanvasGroup or active state.
  play.transform().SetParent(&group.transform());
  auto& canvasGroup = group.AddComponent<CanvasGroup>();
  GameObject& label = Element("Label", {300, 100});

  // One way a click can fail: arrange puts the obstacle in place, click tries the press, and
  // warning is the text expected in the log.
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::function<bool()> click;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"not interactable", [&] { button.interactable = false; }, [&] { return EventSystem::Click(play); },
       "click: the Button of Play is disabled or not interactable"},
      {"button disabled", [&] { button.set_enabled(false); }, [&] { return EventSystem::Click(play); },
       "click: the Button of Play is disabled or not interactable"},
      {"group not interactable", [&] { canvasGroup.interactable = false; },
       [&] { return EventSystem::Click(play); }, "click: the Button of Play is disabled or not interactable"},
      {"inactive", [&] { group.SetActive(false); }, [&] { return EventSystem::Click(play); },
       "click: Play is inactive"},
      {"no button", [] {}, [&] { return EventSystem::Click(label); }, "click: Label has no Button"},
      {"no such object", [] {}, [] { return EventSystem::Click("Nobody"); },
       "click: no active object is named 'Nobody'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes what earlier cases changed, so each failure has a single cause. Clearing the log
    // makes the count of one refer to this case alone.
    button.interactable = true;
    button.set_enabled(true);
    canvasGroup.interactable = true;
    group.SetActive(true);
    world.log().Clear();
    c.arrange();
    EXPECT_FALSE(c.click());
    EXPECT_EQ(world.log().Count(LogLevel::Warning, c.warning), 1u);
    EXPECT_EQ(clicks, 0);
  }
}

TEST_F(ButtonTest, CanvasGroupIgnoringItsParentsRestoresInteraction) {
  GameObject& outer = world.Create("Outer");
  outer.AddComponent<CanvasGroup>().interactable = false;
  GameObject& inner = world.Create("Inner", &outer);
  play.transform().SetParent(&inner.transform());
  // Outer blocks the button from two levels up, since Inner has no group of its own yet.
  EXPECT_FALSE(button.IsInteractable());
  // The new group is interactable by default, and ignoring its parents stops the search before it
  // reaches Outer's false.
  inner.AddComponent<CanvasGroup>().ignoreParentGroups = true;
  EXPECT_TRUE(button.IsInteractable());
}

}  // namespace
}  // namespace engine::testing
