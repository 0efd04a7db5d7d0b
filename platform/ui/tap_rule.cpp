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

// Where the ways up from two transforms meet: the one transform both reach when one is under the
// other, else the two just below their nearest common parent (two roots when they share none).
struct Meeting {
  const Transform* x = nullptr;
  const Transform* y = nullptr;
  bool xDeeper = false;  // the first began deeper
};

Meeting Meet(const Transform* x, const Transform* y) {
  int dx = Depth(x);
  int dy = Depth(y);
  const bool xDeeper = dx > dy;
  for (; dx > dy; --dx) x = x->parentPtr();
  for (; dy > dx; --dy) y = y->parentPtr();
  if (x != y) {
    while (x->parentPtr() != y->parentPtr()) {
      x = x->parentPtr();
      y = y->parentPtr();
    }
  }
  return {x, y, xDeeper};
}

}  // namespace

bool LaterInHierarchy(const GameObject& a, const GameObject& b) {
  if (&a.transform() == &b.transform()) return false;
  const Meeting m = Meet(&a.transform(), &b.transform());
  if (m.x == m.y) return m.xDeeper;  // one is above the other: the one below comes later
  // Roots come in creation order, which their instance ids follow.
  if (!m.x->parentPtr()) return m.x->gameObject().GetInstanceID() > m.y->gameObject().GetInstanceID();
  return m.x->GetSiblingIndex() > m.y->GetSiblingIndex();
}

DecidingSiblings SiblingsDeciding(const GameObject& a, const GameObject& b) {
  if (&a.transform() == &b.transform()) return {};
  const Meeting m = Meet(&a.transform(), &b.transform());
  if (m.x == m.y || !m.x->parentPtr()) return {};
  return {m.x, m.y};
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
