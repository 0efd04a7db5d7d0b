// MainGameController: the loading overlay's toggle and the game scene's reload.

#include "game/common/scene_access.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "platform/scene/scene_manager.h"

namespace game {

// Every caller sets LoadingScreenOpenBool itself and runs this toggle a little later: from the
// hidden state it opens the overlay, from the shown state it closes it, from any other it opens.
void MainGameController::ToggleLoadingPanel() {
  engine::Animator& animator = AnimatorOf(loadingScreen);
  const engine::AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo(0);
  if (state.IsName(LoadingStateA))
    animator.SetBool(LoadingScreenOpenBool, true);
  else
    animator.SetBool(LoadingScreenOpenBool, !state.IsName(LoadingStateB));
}

// Loads the game scene afresh at the end of the frame (the current one is unloaded).
void MainGameController::ReloadGameScene() { engine::SceneManager::LoadScene(GameSceneName); }

}  // namespace game
