#include "scenes/kit/interactable_while.h"

#include "platform/object/game_object.h"
#include "platform/ui/canvas_group.h"

namespace scenes {

void InteractableWhile::Apply() {
  if (!condition) return;
  if (const engine::Ref<engine::CanvasGroup> group = gameObject().GetComponent<engine::CanvasGroup>())
    group->interactable = condition();
}

}  // namespace scenes
