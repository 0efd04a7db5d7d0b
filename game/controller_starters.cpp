// MainGameController: the task starters, the mode toggles, the pet card and the drag-mode indicator.

#include "game/main_game_controller.h"

namespace game {

const engine::MethodTable& MainGameController::TaskMethods() {
  using C = MainGameController;
  static const engine::MethodTable table = engine::MethodTable::Of<C>(&TutorialMethods());
  return table;
}

}  // namespace game
