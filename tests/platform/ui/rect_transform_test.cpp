// The flat screen-rectangle model of user-interface elements.
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Places an item under a movable, scalable parent and checks how its local offset, size and pivot
// become a rectangle in pixels. The parent's position and scale feed the item's world position,
// and the screen rectangle is built around that.
class RectTransformTest : public UiTest {
 protected:
  GameObject& panel = world.Create("Panel");
  GameObject& item = world.Create("Item", &panel);
  RectTransform& rect = item.AddComponent<RectTransform>();
};

TEST_F(RectTransformTest, AnchoredPositionIsTheLocalXYAndKeepsZ) {
  panel.transform().set_position({100, 50, 0});
  item.transform().set_localPosition({0, 0, 7});
  rect.set_anchoredPosition({30, -20});
  EXPECT_EQ(item.transform().localPosition(), Vector3(30, -20, 7));
  EXPECT_EQ(rect.anchoredPosition(), Vector2(30, -20));
  EXPECT_EQ(item.transform().position(), Vector3(130, 30, 7));
}

TEST_F(RectTransformTest, ScreenRectSitsAtTheWorldPositionByItsPivotAndScale) {
  panel.transform().set_position({100, 50, 0});
  rect.sizeDelta = {40, 20};
  EXPECT_EQ(rect.rect(), Rect(-20, -10, 40, 20));
  EXPECT_EQ(rect.ScreenRect(), Rect(80, 40, 40, 20));
  rect.pivot = {0, 1};  // top-left corner at the position
  EXPECT_EQ(rect.rect(), Rect(0, -20, 40, 20));
  // With pivot y at 1 the rectangle hangs below the position: its lower edge is 50 - 20 = 30.
  EXPECT_EQ(rect.ScreenRect(), Rect(100, 30, 40, 20));
  panel.transform().set_localScale({2, -1, 1});
  // The x scale doubles the width to 80. The y scale of -1 neither flips the rectangle nor makes
  // its height negative.
  EXPECT_EQ(rect.ScreenRect(), Rect(100, 30, 80, 20));
  EXPECT_TRUE(rect.ContainsScreenPoint({100, 30}));
  // The right edge is 100 + 80 = 180 and lies outside, while the lower-left corner tested above
  // lies inside.
  EXPECT_FALSE(rect.ContainsScreenPoint({180, 40}));  // half-open
}

}  // namespace
}  // namespace engine::testing
