/*
 * Builds a list popup from a prefab and reports the tapped row. Create copies the prefab, stores
 * the title and entries, then runs Layout, which needs the entries in place because it reads them
 * for both the content height and the rows. Layout ends by scheduling ResetScroll, and each row's
 * button leads back to OnRowTapped, which raises the event and schedules the popup's destruction.
 */
#include "game/widgets/scroll_list_popup.h"

#include "game/common/scene_access.h"
#include "game/widgets/scroll_list_names.h"
#include "game/widgets/scroll_list_row.h"
#include "platform/math/quaternion.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/vertical_layout_group.h"

namespace game {

namespace {

void NoSelectionHandler(ScrollListPopup&, const std::string&, const std::string&) {}

}  // namespace

ScrollListPopup::ScrollListPopup() { ItemSelected.Add(&NoSelectionHandler); }

engine::Ref<ScrollListPopup> ScrollListPopup::Create(const engine::Prefab& prefab, const std::string& title,
                                                     const Entries& entries) {
  const engine::Ref<engine::GameObject> copy = engine::Object::Instantiate(prefab);
  ScrollListPopup& popup = Require<ScrollListPopup>(copy);
  popup.titleText->text = title;
  popup.items = entries;
  popup.Layout();
  return popup;
}

void ScrollListPopup::Close() { engine::Object::Destroy(&gameObject()); }

// Run it once per popup: a second call would add another full set of rows, as nothing here removes
// the earlier ones.
void ScrollListPopup::Layout() {
  transform().set_position(position);

  engine::GameObject& view = scrollView->gameObject();
  Require<engine::RectTransform>(view).sizeDelta = {width, height};
  Require<engine::Image>(view).color = backgroundColor;

  engine::VerticalLayoutGroup& group = Require<engine::VerticalLayoutGroup>(content);
  group.spacing = spacing;
  group.padding = {paddingLeft, paddingRight, paddingTop, paddingBottom};

  const auto rows = static_cast<float>(items.Count());
  engine::RectTransform& contentRect = Require<engine::RectTransform>(content);
  // There is one gap fewer than there are rows. With the default sizes three rows give 20 + 90 x 3
  // + 10 x 2 + 20 = 330.
  contentRect.sizeDelta.y = static_cast<float>(paddingTop) + rowHeight * rows + spacing * (rows - 1.0f) +
                            static_cast<float>(paddingBottom);
  engine::Vector3 local = content->localPosition();
  local.y = 0.0f;
  content->set_localPosition(local);

  for (const auto& [key, label] : items) AddItem(key, label);

  // Both axes stay locked until ResetScroll restores the configured flags and moves the list to
  // its top.
  scrollView->horizontal = false;
  scrollView->vertical = false;
  Invoke(&ScrollListPopup::ResetScroll, kScrollListSettleSeconds);
}

engine::Ref<engine::GameObject> ScrollListPopup::AddItem(const std::string& key, const std::string& label) {
  const engine::Ref<engine::GameObject> row =
      engine::Object::Instantiate(rowPrefab, content->position(), engine::Quaternion::identity);
  Require<engine::LayoutElement>(row).preferredHeight = rowHeight;
  Require<engine::Image>(row).color = rowColor;

  ScrollListRow& parts = Require<ScrollListRow>(row);
  parts.keyText->text = key;
  parts.labelText->text = label;
  const engine::Ref<ScrollListPopup> self(this);
  // The listener holds its own copies of the key and label, so a later tap does not depend on the
  // entry still being in the table.
  parts.button->onClick.AddListener([self, key, label] { self->OnRowTapped(key, label); });

  row->transform().SetParent(content, false);
  return row;
}

void ScrollListPopup::OnRowTapped(const std::string& key, const std::string& label) {
  ItemSelected.Raise(*this, key, label);
  // The delay is counted from the tap, after the handlers have been raised with the popup still
  // alive.
  engine::Object::Destroy(&gameObject(), kScrollListSettleSeconds);
}

void ScrollListPopup::ResetScroll() {
  scrollView->horizontal = horizontalScroll;
  scrollView->vertical = verticalScroll;
  scrollView->set_verticalNormalizedPosition(1.0f);
}

const engine::MethodTable& ScrollListPopup::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<ScrollListPopup>()
          .Add(std::string(ResetScrollMethodName), &ScrollListPopup::ResetScroll)
          .Add("Close", &ScrollListPopup::Close);
  return table;
}

}  // namespace game
