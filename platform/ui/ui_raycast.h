#pragma once
// Internal: the user-interface hit test behind EventSystem::RaycastAll and the pointer routing.
//
// An element is hit at a screen point when its object is active and has a RectTransform whose
// ScreenRect() contains the point and an enabled Graphic with raycastTarget, and its canvas groups
// allow raycasts. Hits come topmost first. The groups, the sorting order and what is drawn above
// and covers are the rule of tap_rule.h.
//
// A tap on a control: the control counts as hit within its own rectangle, whether or not a
// graphic draws it (the headless scenes draw their buttons with none), at its place in that
// order. A tap at a point reaches it unless the topmost hit there covers it (a popup's
// full-screen image covers what lies behind the popup).

#include <vector>

#include "platform/math/vector.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/tap_rule.h"

namespace engine::detail {

void RaycastUi(const Vector2& screenPoint, std::vector<RaycastResult>& results);
// The topmost hit, or an invalid result.
[[nodiscard]] RaycastResult TopmostUiHit(const Vector2& screenPoint);

// Where a tap presses `element`: the centre of its rectangle, or the position of an element
// without a RectTransform (its Transform keeps the placement).
[[nodiscard]] Vector2 TapPointOf(const GameObject& element);
// What covers `element` at `screenPoint`, or none when a tap there reaches it.
[[nodiscard]] Ref<GameObject> CoverAt(const GameObject& element, const Vector2& screenPoint);

}  // namespace engine::detail
