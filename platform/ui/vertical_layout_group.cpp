/*
 * Enabled groups register themselves in a shared list, which ApplyLayouts goes through in the
 * order they were enabled. Rows picks the children to lay out and settles their heights; both
 * placing them and computing the preferred height start from it, so the two agree on which
 * children count and how tall they are.
 */
#include "platform/ui/vertical_layout_group.h"

#include <algorithm>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// Holds plain pointers and owns nothing, so a group must leave the list before it is gone:
// OnDisable and the destructor both see to that.
std::vector<VerticalLayoutGroup*>& Groups() {
  static std::vector<VerticalLayoutGroup*> list;
  return list;
}

void Forget(VerticalLayoutGroup* group) noexcept {
  auto& list = Groups();
  list.erase(std::remove(list.begin(), list.end(), group), list.end());
}

struct Row {
  RectTransform* rect;
  float height;
  bool controlled;  // the height comes from a LayoutElement
};

std::vector<Row> Rows(const Transform& parent) {
  std::vector<Row> rows;
  for (int i = 0; i < parent.childCount(); ++i) {
    GameObject& child = parent.GetChild(i).gameObject();
    if (!child.activeInHierarchy()) continue;
    const Ref<RectTransform> rect = child.GetComponent<RectTransform>();
    if (!rect) continue;
    Row row{rect.Get(), rect->sizeDelta.y, false};
    if (const Ref<LayoutElement> wish = child.GetComponent<LayoutElement>(); wish && wish->enabled()) {
      if (wish->ignoreLayout) continue;
      if (wish->preferredHeight >= 0.0f) row.height = wish->preferredHeight, row.controlled = true;
      // A negative wish means none. Preferred 30 with minimum 40 gives 40; a minimum of 20 alone
      // gives 20 even if sizeDelta.y is 50, as the child's own height no longer counts.
      if (wish->minHeight >= 0.0f) {
        row.height = row.controlled ? std::max(row.height, wish->minHeight) : wish->minHeight;
        row.controlled = true;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

VerticalLayoutGroup::~VerticalLayoutGroup() { Forget(this); }

void VerticalLayoutGroup::OnEnable() {
  // Removing first keeps the group listed once, however often it is enabled.
  Forget(this);
  Groups().push_back(this);
}

void VerticalLayoutGroup::OnDisable() { Forget(this); }

void VerticalLayoutGroup::ApplyLayout() {
  const Ref<RectTransform> own = GetComponent<RectTransform>();
  const Rect area = own ? own->rect() : Rect::zero;
  float top = area.yMax() - static_cast<float>(padding.top);
  const float left = area.xMin() + static_cast<float>(padding.left);
  for (const Row& row : Rows(transform())) {
    RectTransform& r = *row.rect;
    if (row.controlled) r.sizeDelta.y = row.height;
    const Vector3 at = r.transform().localPosition();
    const float x = left + r.pivot.x * r.sizeDelta.x;
    // Converts the top edge to the pivot's position. With top 100, height 40 and pivot.y 0.5, y is
    // 80; with spacing 10 the next child's top is then 50.
    const float y = top - (1.0f - r.pivot.y) * row.height;
    r.transform().set_localPosition({x, y, at.z});
    top -= row.height + spacing;
  }
}

float VerticalLayoutGroup::preferredHeight() const {
  const std::vector<Row> rows = Rows(transform());
  float height = static_cast<float>(padding.vertical());
  for (const Row& row : rows) height += row.height;
  // Guards the empty case, where the unsigned size() - 1 would wrap to a huge count. Two rows of
  // 40 and 20 with spacing 10 and padding 5 + 5 give 80.
  if (!rows.empty()) height += spacing * static_cast<float>(rows.size() - 1);
  return height;
}

namespace detail {

void ApplyLayouts() {
  // Iterates over a copy, so a change to the list during the pass cannot invalidate the loop.
  const std::vector<VerticalLayoutGroup*> groups = Groups();
  for (VerticalLayoutGroup* g : groups)
    if (g->isActiveAndEnabled()) g->ApplyLayout();
}

void ResetLayoutsForTests() noexcept { Groups().clear(); }

}  // namespace detail
}  // namespace engine
