#include "platform/ui/ui_raycast.h"

#include <algorithm>
#include <optional>

#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine::detail {
namespace {

// The walk runs no scripts: component lists are read in place.
bool HasRaycastGraphic(const GameObject& object) {
  for (const auto& c : object.components())
    if (const auto* g = ComponentCast<Graphic>(c.get()); g && g->raycastTarget && g->enabled()) return true;
  return false;
}

struct Walk {
  Vector2 point;
  std::vector<RaycastResult>& hits;
  int index = 0;

  // `blocked`: a group above says no; `order`: the nearest canvas's sorting order.
  void Visit(GameObject& object, bool blocked, int order) {
    if (!object.activeSelf()) return;
    bool ignoreParents = false;
    bool blocksHere = false;
    for (const auto& c : object.components()) {
      if (const auto* group = ComponentCast<CanvasGroup>(c.get()); group && group->enabled()) {
        ignoreParents = ignoreParents || group->ignoreParentGroups;
        blocksHere = blocksHere || !group->blocksRaycasts;
      }
    }
    blocked = (blocked && !ignoreParents) || blocksHere;
    for (const auto& c : object.components())
      if (const auto* canvas = ComponentCast<Canvas>(c.get()); canvas && canvas->enabled())
        order = canvas->sortingOrder;

    const int here = index++;
    if (!blocked && HasRaycastGraphic(object))
      if (const Ref<RectTransform> rect = object.GetComponent<RectTransform>();
          rect && rect->ContainsScreenPoint(point))
        hits.push_back(RaycastResult{Ref<GameObject>(object), point, order, here});

    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i).gameObject(), blocked, order);
  }
};

}  // namespace

void RaycastUi(const Vector2& screenPoint, std::vector<RaycastResult>& results) {
  results.clear();
  World* world = TryCurrentWorld();
  if (!world) return;
  Walk walk{screenPoint, results};
  for (GameObject* o : world->GameObjects())
    if (o && !o->transform().parentPtr()) walk.Visit(*o, false, 0);
  std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.index > b.index;
  });
}

RaycastResult TopmostUiHit(const Vector2& screenPoint) {
  std::vector<RaycastResult> hits;
  RaycastUi(screenPoint, hits);
  return hits.empty() ? RaycastResult{} : hits.front();
}

int SortingOrderOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parentPtr()) {
    std::optional<int> order;  // the last enabled canvas of an object counts, as in the walk
    for (const auto& c : t->gameObject().components())
      if (const auto* canvas = ComponentCast<Canvas>(c.get()); canvas && canvas->enabled())
        order = canvas->sortingOrder;
    if (order) return *order;
  }
  return 0;
}

namespace {

int Depth(const Transform* t) {
  int depth = 0;
  for (; t->parentPtr(); t = t->parentPtr()) ++depth;
  return depth;
}

}  // namespace

bool LaterInHierarchy(const GameObject& a, const GameObject& b) {
  const Transform* x = &a.transform();
  const Transform* y = &b.transform();
  if (x == y) return false;
  int dx = Depth(x);
  int dy = Depth(y);
  const bool aDeeper = dx > dy;
  for (; dx > dy; --dx) x = x->parentPtr();
  for (; dy > dx; --dy) y = y->parentPtr();
  if (x == y) return aDeeper;  // one is above the other: the one below comes later
  while (x->parentPtr() != y->parentPtr()) {
    x = x->parentPtr();
    y = y->parentPtr();
  }
  // Roots come in creation order, which their instance ids follow.
  if (!x->parentPtr()) return x->gameObject().GetInstanceID() > y->gameObject().GetInstanceID();
  return x->GetSiblingIndex() > y->GetSiblingIndex();
}

bool DrawnAbove(const GameObject& object, const GameObject& other) {
  const int order = SortingOrderOf(object);
  const int otherOrder = SortingOrderOf(other);
  if (order != otherOrder) return order > otherOrder;
  return LaterInHierarchy(object, other);
}

bool Covers(const GameObject& top, const GameObject& element) {
  return !top.transform().IsChildOf(element.transform()) && DrawnAbove(top, element);
}

Vector2 TapPointOf(const GameObject& element) {
  if (const Ref<RectTransform> rect = element.GetComponent<RectTransform>())
    return rect->ScreenRect().center();
  const Vector3 at = element.transform().position();
  return {at.x, at.y};
}

Ref<GameObject> CoverAt(const GameObject& element, const Vector2& screenPoint) {
  const RaycastResult top = TopmostUiHit(screenPoint);
  return top.isValid() && Covers(*top.gameObject, element) ? top.gameObject : Ref<GameObject>();
}

}  // namespace engine::detail
