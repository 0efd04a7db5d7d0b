#pragma once
// Internal: the one rule of what a tap reaches, read live by the event system's hit test
// (ui_raycast.h) and over kept facts by the headless screen (platform/display/screen_watch.h).
//
//   canvas groups   an element takes what a group flag allows (blocksRaycasts: taps reach it;
//                   interactable: it takes input) when every enabled CanvasGroup on it and on each
//                   parent, upward, allows it, up to an object whose enabled groups include one
//                   that ignores the groups above
//   sorting order   that of the last enabled Canvas on the nearest object, upward, that has an
//                   enabled one; 0 without one
//   drawn above     a higher sorting order, or the same and later in hierarchy order (root
//                   objects in creation order, each followed depth first by its children in
//                   sibling order): hits come in this order, topmost first
//   covers          the topmost hit at a tap's point covers an element there when it is drawn
//                   above it and is neither the element nor under it
//
// The group and canvas rules are folds, fed the components on the element and on each parent,
// upward, each object's in component order, so that a caller may feed them from the hierarchy or
// from a list it keeps.

#include <optional>

#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace engine::detail {

// The canvas-group rule for one flag.
class GroupsRule {
 public:
  explicit GroupsRule(bool CanvasGroup::*flag) noexcept : flag_(flag) {}

  // Takes the next group upward (`firstOfObject`: the first group of a further object); false
  // once the verdict is in and no more need be taken.
  bool Take(const CanvasGroup& group, bool firstOfObject) noexcept {
    if (firstOfObject && stop_) return false;
    if (!group.enabled()) return true;
    if (!(group.*flag_)) {
      allows_ = false;
      return false;
    }
    stop_ = stop_ || group.ignoreParentGroups;
    return true;
  }
  [[nodiscard]] bool allows() const noexcept { return allows_; }

 private:
  bool CanvasGroup::*flag_;
  bool stop_ = false;  // an object taken ignores the groups above it
  bool allows_ = true;
};

// The sorting-order rule.
class SortingOrderRule {
 public:
  // Takes the next canvas upward, as GroupsRule::Take does.
  bool Take(const Canvas& canvas, bool firstOfObject) noexcept {
    if (firstOfObject && order_) return false;
    if (canvas.enabled()) order_ = canvas.sortingOrder;
    return true;
  }
  [[nodiscard]] int order() const noexcept { return order_.value_or(0); }

 private:
  std::optional<int> order_;  // the last enabled canvas of the nearest object with one
};

// Where an element is drawn: its sorting order and its object, whose place in the hierarchy
// orders the elements of one sorting order.
struct DrawPlace {
  int sortingOrder = 0;
  const GameObject* object = nullptr;
};

// Whether `a` comes after `b` in hierarchy order (a child after its parents, never after itself).
[[nodiscard]] bool LaterInHierarchy(const GameObject& a, const GameObject& b);
// The siblings whose order in their parent decides LaterInHierarchy(a, b), for a caller that
// keeps the answer (no version follows the order of siblings): the two objects' ancestors, or
// themselves, just below their nearest common parent. None when one is under the other or they
// lie under different roots, where the hierarchy alone decides.
struct DecidingSiblings {
  const Transform* a = nullptr;
  const Transform* b = nullptr;
};
[[nodiscard]] DecidingSiblings SiblingsDeciding(const GameObject& a, const GameObject& b);
// Whether `object` is `other` or under it.
[[nodiscard]] inline bool IsWithin(const GameObject& object, const GameObject& other) {
  return object.transform().IsChildOf(other.transform());
}

// Whether `a` is drawn above `b`.
[[nodiscard]] inline bool DrawnAbove(const DrawPlace& a, const DrawPlace& b) {
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  return LaterInHierarchy(*a.object, *b.object);
}
// Whether `top`, the topmost hit at a point, covers `element` there; `elementOrder()` gives the
// element's sorting order, asked only when the hierarchy leaves the answer open (it may walk the
// element's canvases).
template <class ElementOrder>
[[nodiscard]] bool Covers(const DrawPlace& top, const GameObject& element, ElementOrder&& elementOrder) {
  return !IsWithin(*top.object, element) && DrawnAbove(top, {elementOrder(), &element});
}

// The rules read from the hierarchy now.
[[nodiscard]] bool GroupsAllow(const GameObject& element, bool CanvasGroup::*flag);
[[nodiscard]] int SortingOrderOf(const GameObject& element);
[[nodiscard]] DrawPlace DrawPlaceOf(const GameObject& element);

}  // namespace engine::detail
