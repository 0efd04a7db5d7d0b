// The snapping item row: layout at Start, the item windows of the scroll value, the pull to the
// nearest item, the centred item's scale, and steering with NextItem / PreviousItem.
#include "game/widgets/snap_scroll_selector.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/widgets/screen_script_names.h"
#include "platform/input/input_feed.h"
#include "platform/object/game_object.h"
#include "platform/render/texture.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/image.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// The world is optional so that one test can build several selectors in turn, each in a fresh
// world. The pointers are valid only until the next BuildSelector call.
class SnapScrollSelectorTest : public ::testing::Test {
 protected:
  // A selector over `n` items (100 x 80, spacing 10), through Start.
  void BuildSelector(int n) {
    // The old world is torn down before the new one is constructed, so the two never exist side by
    // side.
    world.reset();
    world.emplace();
    world->Build([&] {
      // The selector is never handed this image; it has to find it by the object's name, which is
      // why the shared name constant is used.
      container = &world->Create(std::string(SnapContainerObjectName)).AddComponent<engine::Image>();
      GameObject& bar = world->Create("Scrollbar");
      GameObject& content = world->Create("Content");
      selector = &world->Create("Selector").AddComponent<SnapScrollSelector>();
      selector->scrollbar = bar.AddComponent<engine::Scrollbar>();
      selector->content = content.AddComponent<engine::RectTransform>();
      selector->containerSprite = engine::Sprite::Create(engine::AssetRef<engine::Texture2D>::Make(64, 64),
                                                         {0, 0, 64, 64}, {0.5f, 0.5f});
      for (int i = 0; i < n; ++i) {
        GameObject& item = world->Create("Item" + std::to_string(i), &content);
        item.AddComponent<engine::RectTransform>();
        selector->items.Add(item);
      }
      selector->showScrollbar = true;
      selector->itemWidth = 100.0f;
      selector->itemHeight = 80.0f;
      selector->itemSpacing = 10.0f;
      selector->selectedScale = 1.5f;
      selector->selectedScaleRate = 0.5f;
      selector->otherScaleRate = 0.5f;
    });
    // This step runs Start and also the first frame's update, so scales have already begun to
    // change when a test takes over.
    world->Step();
  }

  [[nodiscard]] float Value() const { return selector->scrollbar->value(); }
  void SetValue(float v) { selector->scrollbar->set_value(v); }
  [[nodiscard]] Vector3 Scale(int i) const { return selector->items[i]->transform().localScale(); }
  // The item whose window holds v; -1 for none.
  [[nodiscard]] int ItemAt(float v) const {
    int found = -1;
    // The loop does not stop at a match, so if windows overlapped the highest index would be
    // returned.
    for (int i = 0; i < selector->items.Count(); ++i)
      if (selector->InWindow(i, v)) found = i;
    return found;
  }

  std::optional<engine::testing::HeadlessWorld> world;
  SnapScrollSelector* selector = nullptr;
  engine::Image* container = nullptr;
};

TEST_F(SnapScrollSelectorTest, StartLaysTheItemsOutInARow) {
  BuildSelector(3);
  EXPECT_EQ(container->sprite, selector->containerSprite);
  // Items are 100 + 2 * 10 = 120 apart, and 60 is half of that. The factor 2i + 3 puts the centres
  // at 180, 300 and 420.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(selector->items[i]->GetComponent<engine::RectTransform>()->sizeDelta, engine::Vector2(100, 80));
    EXPECT_EQ(selector->items[i]->transform().localPosition(),
              Vector3((2.0f * static_cast<float>(i) + 3.0f) * 60.0f, 0.0f, 10.0f));
  }
  // The content is two item pitches wider than its three items, (3 + 2) * 120 = 600, which leaves
  // room at both ends.
  EXPECT_EQ(selector->content->sizeDelta, engine::Vector2(5.0f * 120.0f, 80.0f));
  // Three items have two gaps between them, so neighbours are 1 / 2 = 0.5 apart on the 0 to 1
  // scroll value.
  EXPECT_EQ(selector->stepCount, 2.0f);
  EXPECT_EQ(selector->step, 0.5f);
}

// A window reaches half a step either side of its item, excluding the lower edge and including the
// upper. With three items the step is 0.5 and item 1 owns values above 0.25 up to 0.75. A single
// item has no window at all.
TEST_F(SnapScrollSelectorTest, EachScrollValueBelongsToOneItemWindow) {
  struct Case {
    int items;
    float value;
    int item;
  };
  const Case cases[] = {
      {2, 0.5f, 0},  {2, 0.51f, 1}, {2, 1.0f, 1},  {2, -0.5f, -1}, {2, 0.0f, 0},  {3, 0.25f, 0},
      {3, 0.26f, 1}, {3, 0.75f, 1}, {3, 0.76f, 2}, {1, 0.0f, -1},  {1, 0.5f, -1}, {1, 1.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items, value " << c.value);
    BuildSelector(c.items);
    EXPECT_EQ(ItemAt(c.value), c.item);
  }
}

TEST_F(SnapScrollSelectorTest, TheValueIsPulledToTheNearestItemWhileNoFingerIsDown) {
  BuildSelector(2);
  SetValue(0.4f);
  world->Step();
  // Each frame covers a tenth of the way to the item's value: from 0.4 toward 0 that is 0.4 - 0.04
  // = 0.36.
  EXPECT_FLOAT_EQ(Value(), 0.36f);

  engine::InputFeed::TouchDown(0, {10.0f, 10.0f});
  world->StepFrames(3);
  EXPECT_FLOAT_EQ(Value(), 0.36f);
  engine::InputFeed::TouchUp(0);
  world->StepFrames(2);  // the lift is still reported in the first frame

  // With snapping disabled the value must stay put even though no finger is down.
  selector->snapDisabled = true;
  const float held = Value();
  world->StepFrames(3);
  EXPECT_EQ(Value(), held);
}

TEST_F(SnapScrollSelectorTest, TheCentredItemGrowsAndComesOnTop) {
  BuildSelector(2);
  for (const auto& item : selector->items) item->transform().set_localScale(Vector3::one);  // undo frame 1
  // 0.9 lies in item 1's window, so that item should grow and item 0 should stay at its normal
  // size.
  SetValue(0.9f);
  world->Step();
  // The scale moves half of the way to 1.5 in one frame: 1 + 0.5 * 0.5 = 1.25. The blend covers x
  // and y only, so z becomes 0.
  EXPECT_FLOAT_EQ(Scale(1).x, 1.25f);
  EXPECT_FLOAT_EQ(Scale(1).y, 1.25f);
  EXPECT_EQ(Scale(1).z, 0.0f);
  EXPECT_EQ(Scale(0), Vector3(1.0f, 1.0f, 0.0f));
  EXPECT_EQ(selector->items[1]->transform().GetSiblingIndex(), 1);

  SetValue(0.1f);
  // Puts item 1 on top again, so item 0 can only end up last if the selector moves it there.
  selector->items[0]->transform().SetAsLastSibling();
  selector->items[1]->transform().SetAsLastSibling();
  world->Step();
  // From 1.25 the scale goes half of the way back to 1, which gives 1.125.
  EXPECT_FLOAT_EQ(Scale(1).x, 1.125f);  // back toward 1
  EXPECT_FLOAT_EQ(Scale(0).x, 1.25f);
  EXPECT_EQ(selector->items[0]->transform().GetSiblingIndex(), 1);
}

TEST_F(SnapScrollSelectorTest, NextAndPreviousSteerTheValueOneItemAlong) {
  BuildSelector(3);
  selector->NextItem();
  EXPECT_EQ(selector->targetValue, 0.5f);
  EXPECT_TRUE(selector->moving);
  world->StepFrames(120);
  EXPECT_NEAR(Value(), 0.5f, 1e-3f);
  // No frame runs between these two calls, so each one works from the previous target and not from
  // the scrollbar's value: 0.5 becomes 1, then stays at 1.
  selector->NextItem();
  selector->NextItem();  // clamped at the last item
  EXPECT_EQ(selector->targetValue, 1.0f);
  world->StepFrames(120);
  EXPECT_NEAR(Value(), 1.0f, 1e-3f);
  selector->PreviousItem();
  selector->PreviousItem();
  selector->PreviousItem();
  EXPECT_EQ(selector->targetValue, 0.0f);

  // SelectItem ends the steering and takes the current value as the target, even when it is
  // between items.
  SetValue(0.7f);
  selector->SelectItem();
  EXPECT_FALSE(selector->moving);
  EXPECT_FLOAT_EQ(selector->targetValue, 0.7f);
}

TEST_F(SnapScrollSelectorTest, ASingleItemNeverSnapsOrGrows) {
  BuildSelector(1);
  SetValue(0.3f);
  world->StepFrames(5);
  EXPECT_FLOAT_EQ(Value(), 0.3f);
  EXPECT_EQ(Scale(0), Vector3(1.0f, 1.0f, 0.0f));
  selector->NextItem();
  EXPECT_EQ(selector->targetValue, 1.0f);
  selector->PreviousItem();
  EXPECT_EQ(selector->targetValue, 0.0f);
}

TEST_F(SnapScrollSelectorTest, TheScrollbarShowsAsSetEveryFrame) {
  BuildSelector(2);
  EXPECT_TRUE(selector->scrollbar->gameObject().activeSelf());
  // The flag is read again in every frame, so changing it after Start takes effect with the next
  // step.
  selector->showScrollbar = false;
  world->Step();
  EXPECT_FALSE(selector->scrollbar->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
