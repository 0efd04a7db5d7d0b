/*
 * Awake walks the list once and starts a separate wait for each known entry, so the actions take
 * effect by their delays and not by their order in the list.
 */
#include "stock/utilities/delayed_action_list.h"

#include "platform/scene/scene_manager.h"

namespace stock {

void DelayedActionList::Awake() {
  for (const DelayedAction& action : actions.entries) {
    switch (action.kind) {
      case DelayedActionKind::Activate: StartCoroutine(ActivateLater(action)); break;
      case DelayedActionKind::Deactivate: StartCoroutine(DeactivateLater(action)); break;
      case DelayedActionKind::Destroy: Destroy(action.target, action.delay); break;
      case DelayedActionKind::ReloadScene: StartCoroutine(ReloadLater(action)); break;
    }
  }
}

// The action is taken by value so that the coroutine owns its copy across the wait; a reference
// would depend on the list entry outliving it.
engine::Coroutine DelayedActionList::ActivateLater(DelayedAction action) {
  co_await engine::WaitForSeconds{action.delay};
  action.target->SetActive(true);
}

engine::Coroutine DelayedActionList::DeactivateLater(DelayedAction action) {
  co_await engine::WaitForSeconds{action.delay};
  action.target->SetActive(false);
}

engine::Coroutine DelayedActionList::ReloadLater(DelayedAction action) {
  co_await engine::WaitForSeconds{action.delay};
  engine::SceneManager::LoadScene(engine::SceneManager::GetSceneAt(0).name);
}

}  // namespace stock
