#pragma once
// Internal: the user-interface hit test behind EventSystem::RaycastAll and the pointer routing.
//
// An element is hit at a screen point when its object is active and has a RectTransform whose
// ScreenRect() contains the point and an enabled Graphic with raycastTarget, and no enabled
// CanvasGroup on it or above (up to one that ignores its parents) has blocksRaycasts false.
// Hits come topmost first: higher Canvas sortingOrder first, then later in hierarchy order (root
// objects in creation order, each followed depth first by its children in sibling order).
//
// A tap on a control: the control counts as hit within its own rectangle, whether or not a
// graphic draws it (the headless scenes draw their buttons with none), at its place in that
// order. A tap at a point reaches it unless the topmost hit there is drawn above it and is
// neither the control nor under it: that element covers the control (a popup's full-screen
// image covers what lies behind the popup).

#include <vector>

#include "platform/math/vector.h"
#include "platform/ui/pointer_event_data.h"

namespace engine::detail {

void RaycastUi(const Vector2& screenPoint, std::vector<RaycastResult>& results);
// The topmost hit, or an invalid result.
[[nodiscard]] RaycastResult TopmostUiHit(const Vector2& screenPoint);

// The sorting order of the nearest enabled Canvas on `object` or above it (0 without one).
[[nodiscard]] int SortingOrderOf(const GameObject& object);
// Whether `a` comes after `b` in hierarchy order (a child after its parents, never after itself).
[[nodiscard]] bool LaterInHierarchy(const GameObject& a, const GameObject& b);
// Whether `object` is drawn above `other`, in the order hits come in: a higher sorting order, or
// the same and later in hierarchy order.
[[nodiscard]] bool DrawnAbove(const GameObject& object, const GameObject& other);
// Whether `top`, the topmost hit at a point, covers `element` there (see above).
[[nodiscard]] bool Covers(const GameObject& top, const GameObject& element);

// Where a tap presses `element`: the centre of its rectangle, or the position of an element
// without a RectTransform (its Transform keeps the placement).
[[nodiscard]] Vector2 TapPointOf(const GameObject& element);
// What covers `element` at `screenPoint`, or none when a tap there reaches it.
[[nodiscard]] Ref<GameObject> CoverAt(const GameObject& element, const Vector2& screenPoint);

}  // namespace engine::detail
