#pragma once
// StageMenu: switches the bathing area between its three stages (alternative object sets, one
// shown at a time), unlocks stages 2 and 3 once the player holds 500 and 1000 coins (nothing is
// spent), shows or hides the stage buttons and runs the stage hint of the bathing task.
//
// The controller shows the stage menu's object when bathing mode starts, so Start runs the first
// time bathing mode is entered in a scene; every handler acts on the stored keys of
// pet_care_record.h (CurrentStageKey 1 to 3, 0 meaning 1; StageUnlocked2/3; BathingModeKey).
// Arrays are indexed by stage - 1: an array shorter than three, or a missing object, ends the
// handler with the runtime's error and the steps before it stay done.

#include <string_view>

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/runtime/checked.h"

namespace game {

class StageMenu : public engine::Script {
 public:
  ENGINE_COMPONENT(StageMenu)

  // --- scene references
  // Element n-1 belongs to stage n; only the current stage's element is shown.
  engine::Array<engine::Ref<engine::GameObject>> stageObjectsA;
  // The stage buttons: each with an animator (bool StageButtonsBool); child 0 is the lock mark.
  engine::Array<engine::Ref<engine::GameObject>> stageButtons;
  // Offers to unlock the selected stage.
  engine::Ref<engine::GameObject> unlockPanel;
  // Animator bool MessagePopupBool opens it; child 0 carries the message Text.
  engine::Ref<engine::GameObject> messagePopup;
  // Child 0 is the hint the bathing task shows and the hint step hides.
  engine::Ref<engine::GameObject> hintObject;
  // A second per-stage set, switched like the first; each element has an animator (bool
  // StageHintBool) and a child 0 that the hint reveals.
  engine::Array<engine::Ref<engine::GameObject>> stageObjectsB;

  // --- values
  bool buttonsShown = false;
  int selectedStage = 0;  // the stage last passed to SelectStage

  // --- statics, kept for the whole run
  static inline bool hintStepDone = false;  // set by the hint step; unlocks the bath's fourth tool
  static inline bool hintStepOpen = false;  // set and cleared by the bathing task

  // Bathing mode only: clears the controller's interstitial flag, stores 1 for a missing stage,
  // logs the stored stage, shows the current stage's objects and sets the lock marks.
  void Start() override;

  // The stage buttons: selects stage n (1 to 3) when it is unlocked, and offers the unlock panel
  // for a locked stage 2 or 3. Any other n only records selectedStage.
  void SelectStage(int stage);
  // The unlock panel's confirm: unlocks selectedStage (2 or 3) when the coins reach its
  // threshold and it is still locked, else shows the failure message; then hides the panel.
  void TryUnlockStage();
  void HidePanel();
  // Flips buttonsShown and sets StageButtonsBool on the three stage buttons.
  void Toggle();
  // Bathing mode only: inside the hint step, reveals the current stage's hint for
  // StageHintSeconds; outside it, shows StageHintNotReadyText.
  void ShowHint();
  // Ends the stage hint: hides the current stage's stageObjectsB element.
  void RefreshStage();
  // Closes the message popup.
  void HideHint();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }

  // Puts the statics back to their start values (tests).
  static void ResetStatics();

 private:
  void ShowStageObjects(int stage);
  void ShowMessage(std::string_view text);
};

}  // namespace game
