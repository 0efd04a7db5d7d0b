// MainGameController: the per-frame task tick, the task end and the task handlers.

#include "game/main_game_controller.h"

namespace game {

void MainGameController::TickTasks() {}

}  // namespace game
