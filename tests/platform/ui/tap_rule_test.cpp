// The rule of what a tap reaches: the group and canvas folds give, fed from the hierarchy, the
// verdicts a player would expect of nested groups and canvases.
#include "platform/ui/tap_rule.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class TapRuleTest : public UiTest {
 protected:
  GameObject& outer = world.Create("Outer");
  GameObject& inner = world.Create("Inner", &outer);
  GameObject& leaf = world.Create("Leaf", &inner);
};

TEST_F(TapRuleTest, AGroupThatIgnoresItsParentsEndsTheirSayButNotItsNeighbours) {
  outer.AddComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_FALSE(detail::GroupsAllow(leaf, &CanvasGroup::blocksRaycasts));
  auto& pinned = inner.AddComponent<CanvasGroup>();
  pinned.ignoreParentGroups = true;
  EXPECT_TRUE(detail::GroupsAllow(leaf, &CanvasGroup::blocksRaycasts));
  // A second group on the same object still has its say.
  inner.AddComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_FALSE(detail::GroupsAllow(leaf, &CanvasGroup::blocksRaycasts));
  EXPECT_TRUE(detail::GroupsAllow(leaf, &CanvasGroup::interactable));
  // A disabled group has none.
  pinned.set_enabled(false);
  inner.GetComponents<CanvasGroup>()[1]->set_enabled(false);
  EXPECT_FALSE(detail::GroupsAllow(leaf, &CanvasGroup::blocksRaycasts));
}

TEST_F(TapRuleTest, TheNearestObjectWithAnEnabledCanvasGivesItsLastOne) {
  EXPECT_EQ(detail::SortingOrderOf(leaf), 0);
  outer.AddComponent<Canvas>().sortingOrder = 1;
  auto& first = inner.AddComponent<Canvas>();
  first.sortingOrder = 2;
  inner.AddComponent<Canvas>().sortingOrder = 3;
  EXPECT_EQ(detail::SortingOrderOf(leaf), 3);
  inner.GetComponents<Canvas>()[1]->set_enabled(false);
  EXPECT_EQ(detail::SortingOrderOf(leaf), 2);
  first.set_enabled(false);
  EXPECT_EQ(detail::SortingOrderOf(leaf), 1);
}

}  // namespace
}  // namespace engine::testing
