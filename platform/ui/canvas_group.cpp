#include "platform/ui/canvas_group.h"

#include "platform/object/game_object.h"
#include "platform/ui/clamp_unit.h"

namespace engine {
namespace {

// Walks the enabled groups from `object` upward until one ignores its parents; false as soon as
// one group's `allows` is false.
template <class Allows>
bool GroupsAllow(const GameObject& object, Allows allows) {
  for (const Transform* t = &object.transform(); t; t = t->parentPtr()) {
    bool stop = false;
    // Nothing here runs scripts: the component list is read in place.
    for (const auto& component : t->gameObject().components()) {
      const auto* group = ComponentCast<CanvasGroup>(component.get());
      if (!group || !group->enabled()) continue;
      if (!allows(*group)) return false;
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return true;
  }
  return true;
}

}  // namespace

void CanvasGroup::set_alpha(float value) noexcept { alpha_ = detail::ClampUnit(value); }

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  return GroupsAllow(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  return GroupsAllow(object, [](const CanvasGroup& g) { return g.interactable; });
}

}  // namespace engine
