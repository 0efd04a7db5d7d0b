/*
 * Hit-tests the hierarchy in two steps: a depth-first walk from each root collects the elements
 * under the point, numbering the active objects as it goes, then a sort puts the topmost first.
 * The functions after RaycastUi build on that order to find the top hit and what covers an
 * element.
 */
#include "platform/ui/ui_raycast.h"

#include <algorithm>

#include "platform/object/game_object.h"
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

  // The groups and canvas of an element are read (tap_rule.h) only once it is hit otherwise.
  void Visit(GameObject& object) {
    // Returning here prunes the whole subtree, so testing activeSelf is enough: a visited object's
    // parents have all passed the same test.
    if (!object.activeSelf()) return;
    // Numbered before its children and even when not hit, so the numbers follow hierarchy order. A
    // root 0 with children A and B, A having one child, gives A 1, A's child 2 and B 3; B is on
    // top at equal sorting orders.
    const int here = index++;
    if (HasRaycastGraphic(object))
      if (const Ref<RectTransform> rect = object.GetComponent<RectTransform>();
          rect && rect->ContainsScreenPoint(point) && GroupsAllow(object, &CanvasGroup::blocksRaycasts))
        hits.push_back(RaycastResult{Ref<GameObject>(object), point, SortingOrderOf(object), here});

    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i).gameObject());
  }
};

}  // namespace

void RaycastUi(const Vector2& screenPoint, std::vector<RaycastResult>& results) {
  results.clear();
  World* world = TryCurrentWorld();
  if (!world) return;
  Walk walk{screenPoint, results};
  // Starts from roots alone, since Visit reaches the rest; one Walk serves them all, so numbering
  // continues from root to root.
  for (GameObject* o : world->GameObjects())
    if (o && !o->transform().parentPtr()) walk.Visit(*o);
  // Topmost first, drawn above as tap_rule.h orders it: the walk's index is hierarchy order.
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

Vector2 TapPointOf(const GameObject& element) {
  if (const Ref<RectTransform> rect = element.GetComponent<RectTransform>())
    return rect->ScreenRect().center();
  const Vector3 at = element.transform().position();
  return {at.x, at.y};
}

Ref<GameObject> CoverAt(const GameObject& element, const Vector2& screenPoint) {
  const RaycastResult top = TopmostUiHit(screenPoint);
  const auto order = [&element] { return SortingOrderOf(element); };
  // Validity is tested first because the other calls dereference the hit object. A label under a
  // button does not cover that button, while an unrelated image with a higher sorting order does.
  return top.isValid() && Covers(DrawPlaceOf(*top.gameObject), element, order) ? top.gameObject
                                                                               : Ref<GameObject>();
}

}  // namespace engine::detail
