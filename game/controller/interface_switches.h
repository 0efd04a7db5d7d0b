#pragma once
// The interface switches of the task screens: scene objects whose animator bool slides them in
// (true) or out (false). Most are found by name at each call (an inactive object is not found);
// a missing object or animator is a MissingReferenceError naming it, which ends the caller's
// message like any missing scene reference.

#include <string_view>

#include "game/controller/main_game_controller.h"

namespace game {

// Sets `boolName` on the animator of the active object named `objectName`.
void SetNamedSwitch(std::string_view objectName, std::string_view boolName, bool in);

// The training button, then the bathing button (retract: false, restore: true). They belong to
// the focused area: while none is focused (GameFlags::busy clear) a restore retracts them.
void SetModeButtons(bool in);
void SetTrackingButton(bool in);
void SetSharedPanel(bool in);
// Panel A: the side panel (SharedObjectNameB, PanelBoolA).
void SetPanelA(bool in);
// The controller's task panel (PanelBoolC).
void SetTaskPanel(const MainGameController& c, bool in);
// The button bar (PanelBoolB) and the free-play bar (the free-play key's text as its bool).
void SetButtonBar(bool in);
void SetFreePlayBar(bool in);

// Whether a task is under way: from its starter (training and the bath switch their mode 1.75 s
// later) until it has handed back to free play, as the mode keys and the pending mode toggles
// say. Free play's own interface (the pet shop, the pet's spots) waits for its end: no task holds
// while a popup covers it.
[[nodiscard]] bool TaskUnderWay(const MainGameController& c);

// The game scene's controller (on MainControllerObjectName); a MissingReferenceError without.
MainGameController& FindController();

// The controller's own interface: the click, the hint pointer's bool, the loading screen's close.
void PlayClick(const MainGameController& c);
void SetHintPointer(const MainGameController& c, bool shown);
void CloseLoadingScreen(const MainGameController& c);

}  // namespace game
