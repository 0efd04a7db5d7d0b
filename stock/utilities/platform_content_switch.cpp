/*
 * OnEnable leads through Apply to SetContentEnabled, which passes one flag to the objects,
 * children and behaviours in turn.
 */
#include "stock/utilities/platform_content_switch.h"

#include <vector>

namespace stock {

void PlatformContentSwitch::Apply() { SetContentEnabled(platform == ContentPlatform::Mobile); }

void PlatformContentSwitch::SetContentEnabled(bool enabled) {
  for (const auto& object : content)
    if (object) object->SetActive(enabled);
  if (includeChildren) {
    // The children are collected before any is switched, so a script that reacts by changing the
    // hierarchy cannot upset the index loop.
    std::vector<engine::Ref<engine::Transform>> children;
    for (int i = 0; i < transform().childCount(); ++i) children.emplace_back(transform().GetChild(i));
    for (const auto& child : children)
      if (child) child->gameObject().SetActive(enabled);
  }
  for (const auto& behaviour : behaviours)
    if (behaviour) behaviour->set_enabled(enabled);
}

}  // namespace stock
