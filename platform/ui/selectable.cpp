/*
 * Checks the control's own flag first, asking the canvas groups only when it is set.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

}  // namespace engine
