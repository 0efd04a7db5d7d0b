#pragma once
// A group setting for an element and everything under it, while the group is enabled:
//   alpha           stored for fades; clamped to [0, 1] when set (NaN gives 0)
//   interactable    false makes every Selectable under it refuse interaction
//   blocksRaycasts  false makes every element under it invisible to the event system
//   ignoreParentGroups  groups above this one have no say over this subtree

#include "platform/object/component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Behaviour {
 public:
  ENGINE_COMPONENT(CanvasGroup)

  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  [[nodiscard]] float alpha() const noexcept { return alpha_; }
  void set_alpha(float value) noexcept;

  // Whether the groups on `object` and above let it take pointer raycasts / interaction.
  [[nodiscard]] static bool AllowsRaycasts(const GameObject& object);
  [[nodiscard]] static bool AllowsInteraction(const GameObject& object);

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine
