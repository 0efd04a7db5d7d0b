#pragma once
// InteractableWhile: keeps the canvas group on its object interactable exactly while `condition`
// holds, so that the controls under it are offered only while pressing them does something. It
// looks at its start and in the late pass of every frame, after the frame's updates; without a
// condition or a canvas group it does nothing.

#include <cstdint>
#include <functional>

#include "platform/object/component.h"
#include "platform/ui/canvas_group.h"

namespace scenes {

class InteractableWhile final : public engine::Script {
 public:
  ENGINE_COMPONENT(InteractableWhile)

  std::function<bool()> condition;

  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();

  // The object's canvas group, looked up again only when the hierarchy version moved (components
  // came or went somewhere).
  engine::Ref<engine::CanvasGroup> group_;
  std::uint64_t groupVersion_ = 0;
};

}  // namespace scenes
