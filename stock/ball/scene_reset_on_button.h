#pragma once
// SceneResetOnButton: loads the loaded scene again (single mode) when the hub's ResetButtonName
// button goes down. A press in frame N is seen in frame N + 1, and the load happens at that
// frame's end, so the new scene's objects first run in frame N + 2 and do not see it again.

#include "platform/object/component.h"

namespace stock {

class SceneResetOnButton final : public engine::Script {
 public:
  ENGINE_COMPONENT(SceneResetOnButton)

  void Update() override;
};

}  // namespace stock
