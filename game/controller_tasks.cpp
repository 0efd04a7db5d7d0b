// MainGameController: the care tasks, the tutorial and the care items. The start-up, the tick and
// the walks already call these; their bodies come with the task and tutorial screens.

#include "game/main_game_controller.h"

namespace game {

// The tutorial's introduction tap: filled in with the tutorial.
void MainGameController::OnTutorialTap() {}

// The per-frame task tick: filled in with the task screens.
void MainGameController::TickTasks() {}

// The random task-button hint: filled in with the tutorial.
void MainGameController::HintRandomTaskButton() {}

// The care-item hooks run 5 s after a pet reaches its item: filled in with the care items.
void MainGameController::OnItemATaskDone() {}
void MainGameController::OnItemBTaskDone() {}
void MainGameController::PlaceItemA() {}
void MainGameController::PlaceItemB() {}

}  // namespace game
