#pragma once
// InteractableWhile: keeps the canvas group on its object interactable exactly while `condition`
// holds, so that the controls under it are offered only while pressing them does something. It
// looks at its start and in the late pass of every frame, after the frame's updates; without a
// condition or a canvas group it does nothing.

#include <functional>

#include "platform/object/component.h"

namespace scenes {

class InteractableWhile final : public engine::Script {
 public:
  ENGINE_COMPONENT(InteractableWhile)

  std::function<bool()> condition;

  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
};

}  // namespace scenes
