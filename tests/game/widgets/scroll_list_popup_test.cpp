// The scroll list popup built from a prefab as the demonstration screens build it: layout and
// content height, rows in the table's order, the delayed scroll settings, taps and closing.
#include "game/widgets/scroll_list_popup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/widgets/scroll_list_row.h"
#include "platform/object/game_object.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Prefab;
using engine::Ref;

// Passing false keeps the child's local position, rotation and scale as they are instead of
// preserving its world pose.
GameObject& Child(const std::string& name, GameObject& parent) {
  GameObject& child = GameObject::Create(name);
  child.transform().SetParent(&parent.transform(), false);
  return child;
}

// A row carries the components the popup fills in: the image it colours, the layout element it
// gives a height, and the script that points to both texts and the button. The references are
// wired inside the lambda, so each copy refers to its own children.
Prefab RowPrefab() {
  return Prefab{"Row", []() -> GameObject& {
                  GameObject& row = GameObject::Create("Row");
                  row.AddComponent<engine::RectTransform>();
                  row.AddComponent<engine::Image>();
                  row.AddComponent<engine::LayoutElement>();
                  ScrollListRow& parts = row.AddComponent<ScrollListRow>();
                  parts.keyText = Child("Key", row).AddComponent<engine::Text>();
                  parts.labelText = Child("Label", row).AddComponent<engine::Text>();
                  parts.button = row.AddComponent<engine::Button>();
                  return row;
                }};
}

// The popup prefab: title, scroll view with its content, the row prefab; `configure` sets fields.
Prefab PopupPrefab(std::function<void(ScrollListPopup&)> configure = {}) {
  // The lambda keeps its own copy of configure, since it runs when the popup is created, after
  // this function has returned.
  return Prefab{"ListPopup", [configure]() -> GameObject& {
                  GameObject& root = GameObject::Create("ListPopup");
                  ScrollListPopup& popup = root.AddComponent<ScrollListPopup>();
                  popup.titleText = Child("Title", root).AddComponent<engine::Text>();
                  GameObject& view = Child("View", root);
                  view.AddComponent<engine::RectTransform>();
                  view.AddComponent<engine::Image>();
                  popup.scrollView = view.AddComponent<engine::ScrollRect>();
                  GameObject& content = Child("Content", view);
                  // The width of 480 must survive the popup's layout, while the height of 1 is a
                  // placeholder that the computed content height replaces.
                  content.AddComponent<engine::RectTransform>().sizeDelta = {480.0f, 1.0f};
                  content.AddComponent<engine::VerticalLayoutGroup>();
                  // The three values differ so a test can tell which are kept: the layout resets y
                  // to 0 and leaves x at 3 and z at 7.
                  content.transform().set_localPosition({3.0f, 55.0f, 7.0f});
                  popup.content = content.transform();
                  popup.rowPrefab = RowPrefab();
                  // This runs last, so a test's settings override the defaults and can reach
                  // objects already wired up.
                  if (configure) configure(popup);
                  return root;
                }};
}

// Row i gets the key "key<i>" and the label "label<i>", so a recorded tap shows which row it came
// from.
ScrollListPopup::Entries Entries(int n) {
  ScrollListPopup::Entries entries;
  for (int i = 0; i < n; ++i) entries.Add("key" + std::to_string(i), "label" + std::to_string(i));
  return entries;
}

// Records the taps a handler hears, as "<who>:<key>=<label>".
struct TapRecorder {
  // Handlers append to one shared log, which shows the order in which they were called. The log
  // belongs to the test and must outlive the recorder.
  std::string who;
  std::vector<std::string>* log;
  Ref<ScrollListPopup> expectedPopup;
  void OnSelected(ScrollListPopup& popup, const std::string& key, const std::string& label) {
    EXPECT_EQ(&popup, expectedPopup.Get());
    log->push_back(who + ":" + key + "=" + label);
  }
};

// Popups are created straight into this world without Build. Layout can be checked right after
// Create, whereas the delayed scroll settings and removal need time to advance.
class ScrollListPopupTest : public ::testing::Test {
 protected:
  [[nodiscard]] static float ContentHeight(const ScrollListPopup& popup) {
    return popup.content->GetComponent<engine::RectTransform>()->sizeDelta.y;
  }
  [[nodiscard]] static GameObject& Row(const ScrollListPopup& popup, int index) {
    // Rows are children of the content, so the child index equals the row's place in the table.
    return popup.content->GetChild(index).gameObject();
  }

  engine::testing::HeadlessWorld world;
};

TEST_F(ScrollListPopupTest, ContentHeightFollowsTheRowsSpacingAndPadding) {
  struct Case {
    int rows;
    float height;
  };
  // Height is top padding 20 + bottom padding 20 + 90 per row + 10 between neighbours, the last
  // term being 10 * (rows - 1). Four rows give 40 + 360 + 30 = 430. With no rows the spacing term
  // is -10, hence 30 rather than 40.
  for (const Case c : {Case{0, 30.0f}, Case{1, 130.0f}, Case{4, 430.0f}}) {
    SCOPED_TRACE(c.rows);
    const auto popup = ScrollListPopup::Create(PopupPrefab(), "Pick", Entries(c.rows));
    EXPECT_FLOAT_EQ(ContentHeight(*popup), c.height);
    EXPECT_EQ(popup->content->childCount(), c.rows);
  }

  const auto custom = ScrollListPopup::Create(PopupPrefab([](ScrollListPopup& p) {
                                                p.rowHeight = 50.0f;
                                                p.spacing = 4.0f;
                                                p.paddingTop = 5;
                                                p.paddingBottom = 7;
                                              }),
                                              "Pick", Entries(3));
  // Three rows of 50 make 150 and the two gaps of 4 make 8; with paddings 5 and 7 the sum is 170.
  EXPECT_FLOAT_EQ(ContentHeight(*custom), 5.0f + 150.0f + 8.0f + 7.0f);
}

TEST_F(ScrollListPopupTest, LayoutPlacesTheViewAndAddsRowsInTableOrder) {
  // The keys are added out of alphabetical order on purpose, so a table that sorted them would
  // fail the row check below.
  ScrollListPopup::Entries entries;
  entries.Add("zeta", "Last letter");
  entries.Add("alpha", "First letter");
  entries.Add("mid", "Middle");
  const auto popup = ScrollListPopup::Create(PopupPrefab([](ScrollListPopup& p) {
                                               p.position = {10.0f, 20.0f, 30.0f};
                                             }),
                                             "Letters", entries);

  EXPECT_EQ(popup->titleText->text, "Letters");
  EXPECT_EQ(popup->transform().position(), engine::Vector3(10.0f, 20.0f, 30.0f));
  const GameObject& view = popup->scrollView->gameObject();
  EXPECT_EQ(view.GetComponent<engine::RectTransform>()->sizeDelta, engine::Vector2(500.0f, 700.0f));
  EXPECT_EQ(view.GetComponent<engine::Image>()->color, engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  const engine::VerticalLayoutGroup& group = *popup->content->GetComponent<engine::VerticalLayoutGroup>();
  EXPECT_EQ(group.spacing, 10.0f);
  EXPECT_EQ(group.padding.left, 10);
  EXPECT_EQ(group.padding.right, 10);
  EXPECT_EQ(group.padding.top, 20);
  EXPECT_EQ(group.padding.bottom, 20);
  EXPECT_EQ(popup->content->GetComponent<engine::RectTransform>()->sizeDelta.x, 480.0f);
  // Only y was changed from the prefab's (3, 55, 7), which puts the content back at the top.
  EXPECT_EQ(popup->content->localPosition(), engine::Vector3(3.0f, 0.0f, 7.0f));

  const std::vector<std::pair<std::string, std::string>> expected = {
      {"zeta", "Last letter"}, {"alpha", "First letter"}, {"mid", "Middle"}};
  ASSERT_EQ(popup->content->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const GameObject& row = Row(*popup, i);
    const ScrollListRow& parts = *row.GetComponent<ScrollListRow>();
    EXPECT_EQ(parts.keyText->text, expected[static_cast<std::size_t>(i)].first);
    EXPECT_EQ(parts.labelText->text, expected[static_cast<std::size_t>(i)].second);
    EXPECT_EQ(row.GetComponent<engine::Image>()->color, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(row.GetComponent<engine::LayoutElement>()->preferredHeight, 90.0f);
  }
}

// Both directions start switched off, and the configured values are applied after the delay.
// Horizontal scrolling is configured off here, so only the vertical flag may change.
TEST_F(ScrollListPopupTest, ScrollingIsOffForATenthOfASecondThenAsConfiguredFromTheTop) {
  const auto popup = ScrollListPopup::Create(
      PopupPrefab([](ScrollListPopup& p) { p.horizontalScroll = false; }), "Pick", Entries(4));
  // Moves the list away from the top so that the final check proves the delayed step sets the
  // position to 1 and did not merely find it there.
  popup->scrollView->set_verticalNormalizedPosition(0.25f);
  EXPECT_FALSE(popup->scrollView->horizontal);
  EXPECT_FALSE(popup->scrollView->vertical);

  // The two times, 0.08 and 0.11, lie on either side of the 0.1 s delay, leaving room for whole
  // frames.
  world.RunUntil(0.08);
  EXPECT_FALSE(popup->scrollView->vertical);
  world.RunUntil(0.11);
  EXPECT_FALSE(popup->scrollView->horizontal);
  EXPECT_TRUE(popup->scrollView->vertical);
  EXPECT_EQ(popup->scrollView->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollListPopupTest, ATapRaisesTheEventInOrderAndRemovesThePopupATenthLater) {
  const auto popup = ScrollListPopup::Create(PopupPrefab(), "Pick", Entries(3));
  std::vector<std::string> taps;
  // All three recorders write to the same vector, so the order of its entries is the order in
  // which the handlers ran.
  TapRecorder first{"first", &taps, popup};
  TapRecorder second{"second", &taps, popup};
  TapRecorder removed{"removed", &taps, popup};
  popup->ItemSelected.Add(&first, &TapRecorder::OnSelected);
  popup->ItemSelected.Add(&removed, &TapRecorder::OnSelected);
  popup->ItemSelected.Add(&second, &TapRecorder::OnSelected);
  // Removal matches the object together with the method: the other two recorders use the same
  // method and stay subscribed.
  popup->ItemSelected.Remove(&removed, &TapRecorder::OnSelected);
  EXPECT_EQ(popup->ItemSelected.Count(), 3);  // the no-op handler and the two

  ASSERT_TRUE(engine::EventSystem::Click(Row(*popup, 1)));
  // The first tap only schedules the removal, so the popup still accepts a second tap and raises
  // the event again.
  ASSERT_TRUE(engine::EventSystem::Click(Row(*popup, 2)));  // before the popup goes: heard too
  EXPECT_EQ(taps, (std::vector<std::string>{"first:key1=label1", "second:key1=label1", "first:key2=label2",
                                            "second:key2=label2"}));

  // Time has not moved since the taps, so the popup must still exist at 0.08 s and be gone by 0.12
  // s.
  world.RunUntil(0.08);
  EXPECT_TRUE(popup);
  world.RunUntil(0.12);
  EXPECT_FALSE(popup);
  // Two taps ask for two removals of one popup; the second must not log an error.
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(ScrollListPopupTest, CloseRemovesThePopupAtTheEndOfTheFrame) {
  const auto popup = ScrollListPopup::Create(PopupPrefab(), "Pick", Entries(2));
  // Close has no tenth of a second delay, unlike a tap, but the object still lives until the frame
  // ends.
  popup->Close();
  EXPECT_TRUE(popup);
  world.Step();
  EXPECT_FALSE(popup);
}

TEST_F(ScrollListPopupTest, APrefabWithoutThePopupFailsAndItsCopyStays) {
  // The prefab is copied before the popup component is looked up on the copy, so the failure
  // leaves that copy in the scene and the caller gets no reference to it.
  const Prefab bare{"Bare", []() -> GameObject& { return GameObject::Create("Bare"); }};
  EXPECT_THROW(static_cast<void>(ScrollListPopup::Create(bare, "Pick", Entries(1))),
               engine::MissingReferenceError);
  EXPECT_TRUE(GameObject::Find("Bare(Clone)"));
  // An empty prefab fails earlier, at the copying itself, and therefore with a different error.
  EXPECT_THROW(static_cast<void>(ScrollListPopup::Create(Prefab{}, "Pick", Entries(1))),
               engine::ArgumentNullError);
}

}  // namespace
}  // namespace game
