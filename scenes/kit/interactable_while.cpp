/*
 * Each pass asks the condition anew and overwrites the group's flag, so a value set elsewhere
 * lasts only until the next pass.
 */
#include "scenes/kit/interactable_while.h"

#include "platform/object/game_object.h"
#include "platform/ui/canvas_group.h"

namespace scenes {

void InteractableWhile::Apply() {
  if (!condition) return;
  if (groupVersion_ != engine::detail::HierarchyVersion()) {
    group_ = gameObject().GetComponent<engine::CanvasGroup>();
    groupVersion_ = engine::detail::HierarchyVersion();
  }
  if (const engine::Ref<engine::CanvasGroup> group = group_) group->interactable = condition();
}

}  // namespace scenes
