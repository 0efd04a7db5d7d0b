#pragma once
// DelayedActionList: when it wakes, schedules each listed action after its own delay (scaled
// seconds): activate or deactivate an object, destroy it (the engine's delayed destroy), or load
// again the scene that is loaded. The waits are coroutines of this component, so deactivating its
// own object cancels those still pending. Kinds outside the list are skipped.

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/runtime/checked.h"

namespace stock {

enum class DelayedActionKind : int { Activate = 0, Deactivate = 1, Destroy = 2, ReloadScene = 3 };

struct DelayedAction {
  engine::Ref<engine::GameObject> target;
  DelayedActionKind kind = DelayedActionKind::Activate;
  float delay = 0.0f;  // seconds
};

struct DelayedActionSet {
  engine::Array<DelayedAction> entries;
};

class DelayedActionList final : public engine::Script {
 public:
  ENGINE_COMPONENT(DelayedActionList)

  DelayedActionSet actions;

  void Awake() override;
  engine::Coroutine ActivateLater(DelayedAction action);
  engine::Coroutine DeactivateLater(DelayedAction action);
  engine::Coroutine ReloadLater(DelayedAction action);
};

}  // namespace stock
