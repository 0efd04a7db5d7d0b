// A vertical layout group stacks its rows from the top with padding and spacing.
#include "platform/ui/vertical_layout_group.h"

#include <gtest/gtest.h>

#include "platform/ui/layout_element.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Fills a 500 x 430 content object with rows and checks the heights and positions the layout group
// gives them. The group is made by a member initialiser after the content it sits on, so the
// constructor body can set up both. Layout runs either through a world step or by calling
// ApplyLayout directly. Positions are local to the content's centred pivot, with y going down from
// 215.
class VerticalLayoutGroupTest : public UiTest {
 protected:
  VerticalLayoutGroupTest() {
    content.AddComponent<RectTransform>().sizeDelta = {500, 430};
    // The first two are horizontal and the last two vertical, so padding alone adds 20 + 20 = 40
    // to the height.
    group.padding = {10, 10, 20, 20};
    group.spacing = 10;
  }
  GameObject& Row(const std::string& name, float preferredHeight = 90) {
    GameObject& row = world.Create(name, &content);
    // The height of 10 differs from the preferred one, so a row that ends up 40 high got that from
    // the layout.
    row.AddComponent<RectTransform>().sizeDelta = {480, 10};
    row.AddComponent<LayoutElement>().preferredHeight = preferredHeight;
    return row;
  }
  static Vector3 At(const GameObject& o) { return o.transform().localPosition(); }

  GameObject& content = world.Create("Content");
  VerticalLayoutGroup& group = content.AddComponent<VerticalLayoutGroup>();
};

TEST_F(VerticalLayoutGroupTest, PreferredHeightIsPaddingRowsAndSpacing) {
  EXPECT_EQ(group.preferredHeight(), 40.0f);  // no rows: the padding only
  for (const char* name : {"A", "B", "C", "D"}) Row(name);
  EXPECT_EQ(group.preferredHeight(), 20.0f + 4 * 90.0f + 3 * 10.0f + 20.0f);  // 430
}

TEST_F(VerticalLayoutGroupTest, RowsAreStackedFromTheTopEachFrame) {
  GameObject& a = Row("A");
  GameObject& b = Row("B", 40);
  GameObject& hidden = Row("Hidden");
  hidden.SetActive(false);
  GameObject& loose = Row("Loose");
  loose.GetComponent<LayoutElement>()->ignoreLayout = true;
  GameObject& c = Row("C");
  c.transform().set_localPosition({0, 0, 10});

  world.Step();  // the layout service runs after LateUpdate
  // The content's rect spans y -215..215 and x -250..250; rows are 480 wide, centred pivots.
  EXPECT_EQ(At(a), Vector3(0, 215 - 20 - 45, 0));
  EXPECT_EQ(At(b), Vector3(0, 215 - 20 - 90 - 10 - 20, 0));
  // Comes to y 0. The hidden and the ignored row before it take up neither height nor spacing.
  EXPECT_EQ(At(c), Vector3(0, 215 - 20 - 90 - 10 - 40 - 10 - 45, 10));  // z kept
  EXPECT_EQ(b.GetComponent<RectTransform>()->sizeDelta, Vector2(480, 40));
  EXPECT_EQ(At(loose), Vector3::zero);
  EXPECT_EQ(group.preferredHeight(), 20.0f + 90 + 10 + 40 + 10 + 90 + 20);

  // A disabled group is passed over by the frame's layout, so the row stays where it was put; a
  // direct ApplyLayout still works and returns it to 215 - 20 - 45 = 150.
  group.set_enabled(false);
  a.transform().set_localPosition(Vector3::zero);
  world.Step();
  EXPECT_EQ(At(a), Vector3::zero);
  group.ApplyLayout();
  EXPECT_EQ(At(a), Vector3(0, 150, 0));
}

TEST_F(VerticalLayoutGroupTest, MinHeightRaisesTheRowAndAChildWithoutAnElementKeepsItsHeight) {
  GameObject& a = Row("A", 30);
  a.GetComponent<LayoutElement>()->minHeight = 50;
  GameObject& plain = world.Create("Plain", &content);
  plain.AddComponent<RectTransform>().sizeDelta = {100, 60};
  group.ApplyLayout();
  // The larger of the minimum, 50, and the preferred height, 30, wins.
  EXPECT_EQ(a.GetComponent<RectTransform>()->sizeDelta.y, 50.0f);
  // The child keeps its width of 100 and sits against the left padding, at x -190. Its y is 105,
  // half of its own 60 below the spacing.
  EXPECT_EQ(At(plain), Vector3(-250 + 10 + 50, 215 - 20 - 50 - 10 - 30, 0));
}

}  // namespace
}  // namespace engine::testing
