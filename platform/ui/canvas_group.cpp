/*
 * Clamps alpha on setting, and answers the raycast and interaction queries through one shared
 * helper that is told by member pointer which flag to test.
 */
#include "platform/ui/canvas_group.h"

#include "platform/ui/clamp_unit.h"
#include "platform/ui/tap_rule.h"

namespace engine {

void CanvasGroup::set_alpha(float value) noexcept { alpha_ = detail::ClampUnit(value); }

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  return detail::GroupsAllow(object, &CanvasGroup::blocksRaycasts);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  return detail::GroupsAllow(object, &CanvasGroup::interactable);
}

}  // namespace engine
