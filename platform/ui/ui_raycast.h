#pragma once
// Internal: the user-interface hit test behind EventSystem::RaycastAll and the pointer routing.
//
// An element is hit at a screen point when its object is active and has a RectTransform whose
// ScreenRect() contains the point and an enabled Graphic with raycastTarget, and no enabled
// CanvasGroup on it or above (up to one that ignores its parents) has blocksRaycasts false.
// Hits come topmost first: higher Canvas sortingOrder first, then later in hierarchy order (root
// objects in creation order, each followed depth first by its children in sibling order).

#include <vector>

#include "platform/math/vector.h"
#include "platform/ui/pointer_event_data.h"

namespace engine::detail {

void RaycastUi(const Vector2& screenPoint, std::vector<RaycastResult>& results);
// The topmost hit, or an invalid result.
[[nodiscard]] RaycastResult TopmostUiHit(const Vector2& screenPoint);

}  // namespace engine::detail
