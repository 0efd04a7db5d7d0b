/*
 * Runs the stage choice of the bathing scene: which stage's objects are shown, which stages are
 * unlocked, and the hint for the current one. The current stage and the unlock flags live in
 * PlayerPrefs, so the handlers read them anew instead of keeping copies. SelectStage leaves its
 * choice in selectedStage, which TryUnlockStage later acts on. Stages count from 1 and the object
 * arrays from 0, hence the stage - 1 at each access.
 */
#include "game/stage/stage_menu.h"

#include <string>

#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "game/controller/main_game_controller.h"
#include "game/stage/stage_names.h"
#include "platform/animation/animator.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/ui/text.h"

namespace game {

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;

constexpr int kStages = 3;

// Guards the array accesses: a stored stage of 4 would otherwise index element 3, past the three
// stages.
[[nodiscard]] bool IsStage(int n) { return n >= 1 && n <= kStages; }
[[nodiscard]] bool InBathingMode() { return StoredInt(BathingModeReader) == 1; }

// The stored stage; a missing (0) stage is stage 1.
[[nodiscard]] int CurrentStage() {
  const int stage = PlayerPrefs::GetInt(CurrentStageKey);
  // Only 0 is replaced; another value outside 1 to 3 comes back unchanged, so callers still test
  // IsStage.
  return stage == 0 ? 1 : stage;
}

// StageUnlocked2 or StageUnlocked3.
[[nodiscard]] int UnlockFlag(int stage) { return PlayerPrefs::GetInt(PetKey(StageUnlockedKeyPrefix, stage)); }

[[nodiscard]] GameObject& FirstChild(const Ref<GameObject>& object) {
  return object->transform().GetChild(0).gameObject();
}

// Shows element stage-1 of the set and hides the other two, in index order.
void ShowOnly(const engine::Array<Ref<GameObject>>& set, int stage) {
  for (int i = 0; i < kStages; ++i) set[i]->SetActive(i == stage - 1);
}

}  // namespace

void StageMenu::Start() {
  if (!InBathingMode()) return;
  MainGameController::interstitialDone = false;
  // A missing stage is stage 1: it is stored first, so the log names the stage the scene shows.
  if (PlayerPrefs::GetInt(CurrentStageKey) == 0) PlayerPrefs::SetInt(CurrentStageKey, 1);
  engine::Debug::Log(engine::ToText(PlayerPrefs::GetInt(CurrentStageKey)) + std::string(StageLogSuffix));
  if (const int stage = PlayerPrefs::GetInt(CurrentStageKey); IsStage(stage)) ShowStageObjects(stage);
  // The first child of a stage's button is visible while that stage's flag reads 0. Stage 1 has no
  // flag, so its button is left alone.
  FirstChild(stageButtons[1]).SetActive(PlayerPrefs::GetInt(Stage2UnlockedKey) == 0);
  FirstChild(stageButtons[2]).SetActive(PlayerPrefs::GetInt(Stage3UnlockedKey) == 0);
}

void StageMenu::SelectStage(int stage) {
  // Stored before the checks because the unlock panel's confirmation, TryUnlockStage, needs to
  // know which stage was asked for.
  selectedStage = stage;
  if (!IsStage(stage)) return;
  const bool lockable = stage != 1;
  if (lockable && UnlockFlag(stage) == 0) unlockPanel->SetActive(true);
  if (stageObjectsA[stage - 1]->activeInHierarchy()) return;
  // A locked stage stops here with only the panel opened. Once stage 2's flag is 1, the next
  // SelectStage(2) hides the first child of stageButtons[1], shows element 1 of both sets and
  // stores 2.
  if (lockable && UnlockFlag(stage) != 1) return;
  if (lockable) FirstChild(stageButtons[stage - 1]).SetActive(false);
  ShowStageObjects(stage);
  PlayerPrefs::SetInt(CurrentStageKey, stage);
}

void StageMenu::TryUnlockStage() {
  const auto tryUnlock = [this](std::string_view key, int coinsNeeded, std::string_view failText) {
    // Coins are only compared with the required amount, not taken. Success sets the flag but does
    // not switch stages; that takes another SelectStage.
    if (PlayerPrefs::GetInt(key) != 0 || !CoinWallet::CanPay(coinsNeeded))
      ShowMessage(failText);
    else
      PlayerPrefs::SetInt(key, 1);
  };
  if (selectedStage == 2) tryUnlock(Stage2UnlockedKey, Stage2UnlockCoins, Stage2UnlockFailText);
  if (selectedStage == 3) tryUnlock(Stage3UnlockedKey, Stage3UnlockCoins, Stage3UnlockFailText);
  unlockPanel->SetActive(false);
}

void StageMenu::HidePanel() { unlockPanel->SetActive(false); }

void StageMenu::Toggle() {
  buttonsShown = !buttonsShown;
  for (int i = 0; i < kStages; ++i) SetAnimatorBool(stageButtons[i], StageButtonsBool, buttonsShown);
}

void StageMenu::ShowHint() {
  if (!InBathingMode()) return;
  // Until this flag is set the request only brings up the not-ready message, and hintStepDone
  // stays as it was.
  if (!hintStepOpen) {
    ShowMessage(StageHintNotReadyText);
    return;
  }
  hintStepDone = true;
  FirstChild(hintObject).SetActive(false);
  const int stage = CurrentStage();
  if (!IsStage(stage)) return;
  const Ref<GameObject>& hint = stageObjectsB[stage - 1];
  SetAnimatorBool(hint, StageHintBool, true);
  // The delay leaves the hint on view for StageHintSeconds before RefreshStage hides it.
  // ShowStageObjects is what shows that object again.
  Invoke(&StageMenu::RefreshStage, StageHintSeconds);
  FirstChild(hint).SetActive(true);
}

void StageMenu::RefreshStage() {
  if (const int stage = CurrentStage(); IsStage(stage)) stageObjectsB[stage - 1]->SetActive(false);
}

// Closes the popup ShowMessage opens, whichever text it holds.
void StageMenu::HideHint() { SetAnimatorBool(messagePopup, MessagePopupBool, false); }

void StageMenu::ShowStageObjects(int stage) {
  ShowOnly(stageObjectsA, stage);
  ShowOnly(stageObjectsB, stage);
}

void StageMenu::ShowMessage(std::string_view text) {
  // The text is replaced before the animator opens the popup, so the previous message is not shown
  // on opening.
  Require<engine::Text>(FirstChild(messagePopup)).text = text;
  SetAnimatorBool(messagePopup, MessagePopupBool, true);
}

const engine::MethodTable& StageMenu::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<StageMenu>()
          .Add("SelectStage", &StageMenu::SelectStage)
          .Add("TryUnlockStage", &StageMenu::TryUnlockStage)
          .Add("HidePanel", &StageMenu::HidePanel)
          .Add("Toggle", &StageMenu::Toggle)
          .Add("ShowHint", &StageMenu::ShowHint)
          .Add(std::string(RefreshStageMethodName), &StageMenu::RefreshStage)
          .Add("HideHint", &StageMenu::HideHint);
  return table;
}

void StageMenu::ResetStatics() {
  // Start leaves both flags alone; after this reset ShowHint answers with the not-ready text until
  // hintStepOpen is set again.
  hintStepDone = false;
  hintStepOpen = false;
}

}  // namespace game
