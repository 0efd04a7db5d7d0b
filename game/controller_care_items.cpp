// MainGameController: the drag-and-drop care items, the bath tools and their placed items.

#include "game/main_game_controller.h"

namespace game {

void MainGameController::OnItemATaskDone() {}
void MainGameController::OnItemBTaskDone() {}
void MainGameController::PlaceItemA() {}
void MainGameController::PlaceItemB() {}

const engine::MethodTable& MainGameController::CareItemMethods() {
  using C = MainGameController;
  static const engine::MethodTable table = engine::MethodTable::Of<C>(&ShopMethods());
  return table;
}

}  // namespace game
