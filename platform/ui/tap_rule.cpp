#include "platform/ui/tap_rule.h"

namespace engine::detail {
namespace {

// Feeds `rule` the components of type T on `element` and on each parent, upward. The walk runs
// no scripts: component lists are read in place.
template <class T, class Rule>
void FeedUpward(const GameObject& element, Rule& rule) {
  for (const Transform* t = &element.transform(); t; t = t->parentPtr()) {
    bool first = true;
    for (const auto& c : t->gameObject().components()) {
      const auto* component = ComponentCast<T>(c.get());
      if (!component) continue;
      if (!rule.Take(*component, first)) return;
      first = false;
    }
  }
}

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

bool GroupsAllow(const GameObject& element, bool CanvasGroup::*flag) {
  GroupsRule rule(flag);
  FeedUpward<CanvasGroup>(element, rule);
  return rule.allows();
}

int SortingOrderOf(const GameObject& element) {
  SortingOrderRule rule;
  FeedUpward<Canvas>(element, rule);
  return rule.order();
}

DrawPlace DrawPlaceOf(const GameObject& element) { return {SortingOrderOf(element), &element}; }

}  // namespace engine::detail
