// MainGameController: the pet shop's handlers.

#include "game/main_game_controller.h"

namespace game {

const engine::MethodTable& MainGameController::ShopMethods() {
  using C = MainGameController;
  static const engine::MethodTable table = engine::MethodTable::Of<C>();
  return table;
}

}  // namespace game
