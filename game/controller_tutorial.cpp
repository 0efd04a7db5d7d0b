// MainGameController: the tutorial, its prompts and the random task hint.

#include "game/main_game_controller.h"

namespace game {

void MainGameController::OnTutorialTap() {}

void MainGameController::HintRandomTaskButton() {}

const engine::MethodTable& MainGameController::TutorialMethods() {
  using C = MainGameController;
  static const engine::MethodTable table = engine::MethodTable::Of<C>(&CareItemMethods());
  return table;
}

}  // namespace game
