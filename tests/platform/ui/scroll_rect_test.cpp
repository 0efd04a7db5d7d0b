// Scroll positions and scroll bar values are clamped to 0..1; dragging scrolls the view.
#include "platform/ui/scroll_rect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "platform/input/input_feed.h"
#include "platform/ui/scrollbar.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Moves scroll views and scroll bars both by code and by fed touches, and checks the kept values
// and the changes reported to listeners. The drag tests add an event system first, then feed one
// touch change per frame, since Frame feeds the input and steps the world once. Expected positions
// come from dividing the pixels moved by the length left to scroll.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class ScrollRectTest : public UiTest {
 protected:
  // A 400 x 500 view at (200, 250) over content 1000 pixels wide and 1000 high.
  ScrollRectTest() : view(Element("View", {200, 250}, {400, 500})), scroll(view.AddComponent<ScrollRect>()) {
    GameObject& content = world.Create("Content", &view);
    scroll.content = content.AddComponent<RectTransform>();
    // Against the 400 x 500 view this leaves 600 pixels to scroll across and 500 down.
    scroll.content->sizeDelta = {1000, 1000};
    scroll.onValueChanged.AddListener([this](Vector2 p) { heard.push_back(p); });
  }
  // Must stay declared before scroll: members are initialised in declaration order, and scroll's
  // initialiser adds a component to this object.
  GameObject& view;
  ScrollRect& scroll;
  std::vector<Vector2> heard;
};

TEST_F(ScrollRectTest, StartsAtTheTopLeftAndClampsEveryComponent) {
  EXPECT_EQ(scroll.normalizedPosition(), Vector2(0, 1));
  struct Case {
    float set;
    float kept;
  };
  for (const Case c :
       {Case{0.3f, 0.3f}, Case{-1.0f, 0.0f}, Case{1.0f, 1.0f}, Case{2.0f, 1.0f}, Case{kNaN, 0.0f}}) {
    SCOPED_TRACE(c.set);
    scroll.set_verticalNormalizedPosition(c.set);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), c.kept);
    scroll.set_horizontalNormalizedPosition(c.set);
    EXPECT_EQ(scroll.horizontalNormalizedPosition(), c.kept);
  }
  scroll.set_normalizedPosition({5, -5});
  EXPECT_EQ(scroll.normalizedPosition(), Vector2(1, 0));
}

TEST_F(ScrollRectTest, ReportsEachChangeOnce) {
  scroll.set_verticalNormalizedPosition(1.0f);  // unchanged
  scroll.set_verticalNormalizedPosition(0.5f);
  scroll.set_horizontalNormalizedPosition(0.25f);
  // The view starts at (0, 1), so the first call is silent. Each report carries both components,
  // including the one that did not move.
  EXPECT_THAT(heard, ElementsAre(Vector2(0, 0.5f), Vector2(0.25f, 0.5f)));
}

TEST_F(ScrollRectTest, DraggingUpScrollsTowardTheBottomAlongAllowedAxesOnly) {
  AddEventSystem();
  scroll.horizontal = false;
  Frame([] { InputFeed::TouchDown(0, {200, 250}); });
  Frame([] { InputFeed::TouchMove(0, {150, 300}); });  // past the threshold: 50 up of 500 scrollable
  EXPECT_TRUE(scroll.dragging());
  // 50 of 500 pixels is 0.1, taken from the starting 1. The touch also went 50 left, which would
  // show as 50 / 600 in x were that axis allowed.
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.9f);
  EXPECT_EQ(scroll.horizontalNormalizedPosition(), 0.0f);
  EXPECT_EQ(scroll.velocity.x, 0.0f);
  // Velocity is in pixels per second: 50 pixels in one frame, at 60 frames a second.
  EXPECT_FLOAT_EQ(scroll.velocity.y, 50.0f * 60.0f);
  // Another 700 pixels up is more than the 450 left, so the position stops at 0.
  Frame([] { InputFeed::TouchMove(0, {150, 1000}); });
  EXPECT_EQ(scroll.verticalNormalizedPosition(), 0.0f);
  Frame([] { InputFeed::TouchUp(0); });
  EXPECT_FALSE(scroll.dragging());
  scroll.StopMovement();
  EXPECT_EQ(scroll.velocity, Vector2::zero);
}

TEST(ScrollbarTest, ValueAndSizeAreClampedAndEachChangeIsReported) {
  HeadlessWorld world;
  auto& bar = world.Create("Bar").AddComponent<Scrollbar>();
  std::vector<float> heard;
  bar.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  for (float v : {0.5f, 1.0f, 1.5f, -0.5f, kNaN}) bar.set_value(v);
  EXPECT_EQ(bar.value(), 0.0f);
  EXPECT_THAT(heard, ElementsAre(0.5f, 1.0f, 0.0f));  // 1.5 kept 1 and NaN kept 0: no change
  bar.set_size(3.0f);
  EXPECT_EQ(bar.size(), 1.0f);
  bar.set_size(kNaN);
  EXPECT_EQ(bar.size(), 0.0f);
}

class ScrollbarDragTest : public UiTest {};

TEST_F(ScrollbarDragTest, DraggingMovesTheValueOverTheFreeLength) {
  AddEventSystem();
  GameObject& track = Element("Track", {300, 50}, {500, 20});
  auto& bar = track.AddComponent<Scrollbar>();
  bar.set_size(0.2f);  // free length 400 pixels
  Frame([] { InputFeed::TouchDown(0, {300, 50}); });
  Frame([] { InputFeed::TouchMove(0, {400, 50}); });
  // 100 pixels right over the free 400 gives 0.25.
  EXPECT_FLOAT_EQ(bar.value(), 0.25f);
  bar.direction = Scrollbar::Direction::RightToLeft;
  Frame([] { InputFeed::TouchMove(0, {440, 50}); });
  // Only the 40 pixels since the last move count, now reversed: 0.25 - 40 / 400 = 0.15. Measured
  // from the touch-down point, the new direction would have driven the value to 0.
  EXPECT_FLOAT_EQ(bar.value(), 0.15f);
}

}  // namespace
}  // namespace engine::testing
