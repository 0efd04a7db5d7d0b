// MainGameController: the tutorial (welcome, pet introduction, the step table of its prompts, the
// skip), the random task-button hint, the two scene changes and the information popup.
//
// The tutorial keeps no state but TutorialStepKey. A step moves on from a prompt's next button
// (OnTutorialNext, which shows the next prompt 1 s later), from the introduction panel's tap, and
// from what the player does elsewhere: picking an area stores 7, the pet card stores 10 and 11,
// the second special area stores 14, leaving an area at 18 stores 25.

#include <optional>
#include <string>

#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "game/common/shared_state.h"
#include "game/common/tutorial_step.h"
#include "game/controller/controller_names.h"
#include "game/controller/interface_switches.h"
#include "game/controller/main_game_controller.h"
#include "platform/math/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"

namespace game {

using engine::PlayerPrefs;

namespace {

using S = TutorialStep;

// The guest arrival goes on: the companion leaves and the pet walks in.
constexpr float kGuestWalksInState = 2.0f;
// The pet mover's waypoint once the welcome is seen.
constexpr int kWelcomeWaypointIndex = 5;

// Delays of the timed steps, scaled seconds.
constexpr float kPromptDelaySeconds = 1.0f;
constexpr float kPetIntroDelaySeconds = 1.5f;
constexpr float kButtonHintSeconds = 3.0f;
constexpr float kAfterButtonHintSeconds = 1.5f;

// Children addressed by index.
constexpr int kPromptTextChild = 0;  // hint pointer
constexpr int kIntroContent = 0;     // pet introduction panel: its content, with
constexpr int kIntroCaption = 1;     //   the caption text
constexpr int kIntroNamePlate = 2;   //   and the name plate
constexpr int kExperienceMarkChild = 3;
constexpr int kSharedMarkChild = 0;  // of the object named SharedObjectNameA
constexpr int kCoinsMarkChild = 1;
constexpr int kEnergyMarkChild = 2;
constexpr int kAverageMarkChild = 2;
constexpr int kStatisticsMarkChild = 0;
// The task buttons: entry 0 offers the training, entry 1 the bath.
constexpr int kTrainingButton = 0;
constexpr int kBathingButton = 1;

void Play(const Ref<GameObject>& source) { AudioOf(*source).Play(); }

// A prompt is shown with its pointer: the pointer object may have been left inactive by the
// scene (a later run starts with it hidden), and a prompt no one can see cannot be followed.
void Prompt(const MainGameController& c, std::string_view text) {
  c.hintPointer->SetActive(true);
  SetHintPointer(c, true);
  TextOf(Child(*c.hintPointer, kPromptTextChild)).text = std::string(text);
}

// --- the highlight marks

void SetExperienceMark(const MainGameController& c, bool on) {
  Child(*c.experienceBar, kExperienceMarkChild).SetActive(on);
}
void SetSharedMark(bool on) { Child(FindRequired(SharedObjectNameA), kSharedMarkChild).SetActive(on); }
void SetCoinsMark(const MainGameController& c, bool on) {
  Child(*c.coinsText, kCoinsMarkChild).SetActive(on);
}
void SetEnergyMark(const MainGameController& c, bool on) {
  Child(*c.energyBar, kEnergyMarkChild).SetActive(on);
}
void SetAverageMark(const MainGameController& c, bool on) {
  Child(*c.totalTasksBar, kAverageMarkChild).SetActive(on);
}
void SetStatisticsMark(const MainGameController& c, bool on) {
  Child(*c.statisticsPanel, kStatisticsMarkChild).SetActive(on);
}

// The top bar's tour (level, day, coins) and the area tour's bars (energy, average).
void SetTopBarMarks(const MainGameController& c, bool on) {
  SetExperienceMark(c, on);
  SetSharedMark(on);
  SetCoinsMark(c, on);
}
void SetCareBarMarks(const MainGameController& c, bool on) {
  SetEnergyMark(c, on);
  SetAverageMark(c, on);
  SetSharedMark(on);
}

// --- the prompt table

using MarkStep = void (*)(const MainGameController&);

struct PromptRow {
  S step;
  bool needsFocus;  // acts only while an area is focused (GameFlags::busy)
  std::string_view text;
  std::optional<S> next;      // the step stored afterwards; none keeps it
  MarkStep before = nullptr;  // marks switched before the prompt
  MarkStep after = nullptr;   // and after it
};

void TopBarMarksOn(const MainGameController& c) { SetTopBarMarks(c, true); }
void TopBarMarksOff(const MainGameController& c) { SetTopBarMarks(c, false); }
void CareBarMarksOn(const MainGameController& c) { SetCareBarMarks(c, true); }
void CareBarMarksOffStatisticsOn(const MainGameController& c) {
  SetCareBarMarks(c, false);
  SetStatisticsMark(c, true);
}
void RestoreModeButtons(const MainGameController&) { SetModeButtons(true); }

constexpr PromptRow kPromptRows[] = {
    {S::HomeTour, false, TutorialText3, S::TopBarTour},
    {S::TopBarTour, false, TutorialText4, S::TapPetPrompt, nullptr, TopBarMarksOn},
    {S::TapPetPrompt, false, TutorialText5, S::AwaitsArea, TopBarMarksOff},
    {S::AreaTour, true, TutorialText7, S::EnergyTour},
    {S::EnergyTour, true, TutorialText8, S::OpenCard, nullptr, CareBarMarksOn},
    {S::OpenCard, true, TutorialText9, std::nullopt, nullptr, CareBarMarksOffStatisticsOn},
    {S::CloseCard, true, TutorialText10, std::nullopt},
    {S::CardClosed, true, TutorialText11, S::CareItemsTour, nullptr, RestoreModeButtons},
    {S::CareItemsTour, true, TutorialText12, S::FirstStageLast},
    {S::FirstStageLast, true, TutorialText13, S::FirstStageDone},
    {S::ShopTour, true, TutorialText14, S::AdoptTour},
    {S::AdoptTour, true, TutorialText15, S::CornerTour},
    {S::CornerTour, true, TutorialText16, S::LeaveShopPrompt},
    {S::LeaveShopPrompt, true, TutorialText17, S::LeaveArea},
};

const PromptRow* FindPromptRow(S step) {
  for (const PromptRow& row : kPromptRows)
    if (row.step == step) return &row;
  return nullptr;
}

// --- the random task hint

// Shows the task button of `index` with its hint pulse unless its care value is complete.
void OfferTaskButton(MainGameController& c, int index, std::string_view valuePrefix,
                     std::string_view hintBool) {
  GameObject& button = *c.taskButtons[index];
  if (PlayerPrefs::GetFloat(PetKey(valuePrefix, SelectedPet())) == 1.0f) {
    button.SetActive(false);
    return;
  }
  button.SetActive(true);
  AnimatorOf(button).SetBool(hintBool, true);
  c.Invoke(&MainGameController::StopTaskButtonHint, kButtonHintSeconds);
}

}  // namespace

// --- tutorial

void MainGameController::OnTutorialNext() {
  const S step = StoredTutorialStep();
  if (step == S::NotBegun) {
    guestPetState = kGuestWalksInState;
    SetHintPointer(*this, false);
    tickOn = true;
    petIntroPanel->SetActive(true);
    AnimatorOf(*petIntroPanel).SetBool(PetIntroOpenBool, true);
    TextOf(Child(Child(*petIntroPanel, kIntroContent), kIntroCaption)).text =
        std::string(WelcomeTextA) + std::string(WelcomeTextB);
    return;
  }
  SetHintPointer(*this, false);
  Play(tutorialSound);
  if (step != S::FirstStageDone) Invoke(&MainGameController::ShowTutorialPrompt, kPromptDelaySeconds);
  if (step > S::AwaitsArea || step == S::SecondStageDone) {
    SetEnergyMark(*this, false);
    SetAverageMark(*this, false);
    SetSharedMark(false);
  }
  if (step > S::CareItemsTour || step == S::FirstStageDone || step == S::SecondStageDone) {
    SetExperienceMark(*this, false);
    SetSharedMark(false);
    SetCoinsMark(*this, false);
  }
  if (step == S::FirstStageDone) {
    SetHintPointer(*this, false);
    Play(tutorialSound);
  }
}

void MainGameController::OnTutorialTap() {
  AnimatorOf(*petIntroPanel).SetBool(PetIntroOpenBool, false);
  Play(buttonSound);
  if (StoredTutorialStep() == S::NotBegun) {
    StoreTutorialStep(S::Welcomed);
    WaypointState::waypointIndex = kWelcomeWaypointIndex;
    gameUi->SetActive(true);
  }
  if (StoredTutorialStep() == S::Welcomed)
    Invoke(&MainGameController::ShowPetIntroduction, kPetIntroDelaySeconds);
  if (StoredTutorialStep() == S::PetIntroduced) {
    Prompt(*this, TutorialTapText);
    petIntroPanel->SetActive(false);
    StoreTutorialStep(S::HomeTour);
    SetButtonBar(true);
    SetFreePlayBar(true);
    ShowDayCounter();
  }
  if (StoredTutorialStep() >= S::TopBarTour) SpawnPet(lastPrefabIndex);
}

void MainGameController::ShowPetIntroduction() {
  if (StoredTutorialStep() != S::Welcomed) return;
  AnimatorOf(*petIntroPanel).SetBool(PetIntroOpenBool, true);
  const std::string name = PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, SelectedPet()));
  GameObject& content = Child(*petIntroPanel, kIntroContent);
  TextOf(Child(content, kIntroCaption)).text = std::string(PetIntroTextA) + name + std::string(PetIntroTextB);
  GameObject& plate = Child(content, kIntroNamePlate);
  plate.SetActive(true);
  TextOf(plate).text = name;
  StoreTutorialStep(S::PetIntroduced);
}

void MainGameController::ShowTutorialPrompt() {
  const PromptRow* row = FindPromptRow(StoredTutorialStep());
  if (row && (!row->needsFocus || GameFlags::busy)) {
    if (row->before) row->before(*this);
    Prompt(*this, row->text);
    if (row->after) row->after(*this);
    if (row->next) StoreTutorialStep(*row->next);
  }
  Play(taskStartSound);
}

void MainGameController::OnSkipTutorialClicked() {
  const S step = StoredTutorialStep();
  if (step <= S::TapPetPrompt)
    StoreTutorialStep(S::AreaTour);
  else if (step >= S::AreaTour && step <= S::CareItemsTour)
    StoreTutorialStep(S::FirstStageLast);
  else if (step >= S::ShopTour && step <= S::LeaveShopPrompt)
    StoreTutorialStep(S::SecondStageDone);
  Play(buttonSound);
  SetHintPointer(*this, false);
}

// --- the random task hint

void MainGameController::HintRandomTaskButton() {
  if (!GameFlags::busy || taskHintLocked) {
    taskButtons[kTrainingButton]->SetActive(false);
    taskButtons[kBathingButton]->SetActive(false);
    return;
  }
  taskHintLocked = true;
  const int area = SelectedPet();
  if (PlayerPrefs::GetInt(PetKey(CareItemBKeyPrefix, area)) != 1 ||
      PlayerPrefs::GetInt(PetKey(CareItemAName, area)) != 1)
    return;
  hintedButton = engine::Random::Range(0, taskButtons.Length());
  if (hintedButton == kBathingButton)
    OfferTaskButton(*this, kBathingButton, BathingKeyPrefix, BathingButtonHintBool);
  else if (hintedButton == kTrainingButton)
    OfferTaskButton(*this, kTrainingButton, TrainingKeyPrefix, TrainingButtonHintBool);
}

// Both bools go to the hinted button (each of its hint bools is cleared while its button shows).
void MainGameController::StopTaskButtonHint() {
  if (taskButtons[kTrainingButton]->activeInHierarchy()) {
    AnimatorOf(*taskButtons[hintedButton]).SetBool(TrainingButtonHintBool, false);
    Invoke(&MainGameController::UnlockTaskHint, kAfterButtonHintSeconds);
  }
  if (taskButtons[kBathingButton]->activeInHierarchy()) {
    AnimatorOf(*taskButtons[hintedButton]).SetBool(BathingButtonHintBool, false);
    Invoke(&MainGameController::UnlockTaskHint, kAfterButtonHintSeconds);
  }
}

void MainGameController::HideHintedTaskButton() { taskButtons[hintedButton]->SetActive(false); }

void MainGameController::UnlockTaskHint() { taskHintLocked = false; }

// --- scene changes and the information popup

void MainGameController::GoToMenuScene() {
  Play(buttonSound);
  SetFreePlayBar(false);
  SetButtonBar(false);
  engine::SceneManager::LoadScene(MenuSceneName);
}

void MainGameController::CloseInfoPopup() { AnimatorOf(*infoPopup).SetBool(InfoPopupBool, false); }

const engine::MethodTable& MainGameController::TutorialMethods() {
  using C = MainGameController;
  static const engine::MethodTable table = engine::MethodTable::Of<C>(&CareItemMethods())
                                               .Add("OnTutorialNext", &C::OnTutorialNext)
                                               .Add("ShowPetIntroduction", &C::ShowPetIntroduction)
                                               .Add("ShowTutorialPrompt", &C::ShowTutorialPrompt)
                                               .Add("OnSkipTutorialClicked", &C::OnSkipTutorialClicked)
                                               .Add("StopTaskButtonHint", &C::StopTaskButtonHint)
                                               .Add("HideHintedTaskButton", &C::HideHintedTaskButton)
                                               .Add("UnlockTaskHint", &C::UnlockTaskHint)
                                               .Add("GoToMenuScene", &C::GoToMenuScene)
                                               .Add("CloseInfoPopup", &C::CloseInfoPopup);
  return table;
}

}  // namespace game
