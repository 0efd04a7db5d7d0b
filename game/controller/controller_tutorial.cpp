// MainGameController: the tutorial (welcome, pet introduction, the step table of its prompts, the
// skip), the random task-button hint, the two scene changes and the information popup.
//
// The tutorial keeps no state but TutorialStepKey. A step moves on from a prompt's next button
// (OnTutorialNext, which shows the next prompt 1 s later), from the introduction panel's tap, and
// from what the player does elsewhere: picking an area stores 7, the pet card stores 10 and 11,
// the second special area stores 14, leaving an area at 18 stores 25.

#include <string>

#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/interface_switches.h"
#include "game/controller/main_game_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/random.h"
#include "platform/scene/scene_manager.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// Steps with a meaning of their own.
constexpr int kNotBegunStep = 0;
constexpr int kWelcomedStep = 1;
constexpr int kPetIntroducedStep = 2;
constexpr int kTourStartStep = 3;
constexpr int kSpawnFromStep = 4;  // a tap from here on creates the next pet
constexpr int kInterfaceTourLastStep = 5;
constexpr int kAwaitsAreaStep = 6;  // the player is to pick a pet's area
constexpr int kAreaTourStep = 7;
constexpr int kAreaTourLastStep = 12;
constexpr int kFirstStageLastStep = 13;
constexpr int kSecondStageStep = 14;
constexpr int kSecondStageLastPromptStep = 17;
constexpr int kSecondStageDoneStep = 25;
constexpr int kFirstStageDoneStep = 30;
constexpr int kStaysStep = -1;  // a prompt row that does not move the step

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

int Step() { return PlayerPrefs::GetInt(TutorialStepKey); }
void StoreStep(int step) { PlayerPrefs::SetInt(TutorialStepKey, step); }
int Area() { return PlayerPrefs::GetInt(SelectedPetKey); }

GameObject& ChildOf(const GameObject& object, int index) {
  return object.transform().GetChild(index).gameObject();
}

void Play(const Ref<GameObject>& source) { AudioOf(*source).Play(); }

void SetHintPointer(const MainGameController& c, bool shown) {
  AnimatorOf(*c.hintPointer).SetBool(HintPointerBool, shown);
}

// A prompt is shown with its pointer: the pointer object may have been left inactive by the
// scene (a later run starts with it hidden), and a prompt no one can see cannot be followed.
void Prompt(const MainGameController& c, std::string_view text) {
  c.hintPointer->SetActive(true);
  SetHintPointer(c, true);
  TextOf(ChildOf(*c.hintPointer, kPromptTextChild)).text = std::string(text);
}

// --- the highlight marks

void SetExperienceMark(const MainGameController& c, bool on) {
  ChildOf(*c.experienceBar, kExperienceMarkChild).SetActive(on);
}
void SetSharedMark(bool on) { ChildOf(FindSceneObject(SharedObjectNameA), kSharedMarkChild).SetActive(on); }
void SetCoinsMark(const MainGameController& c, bool on) {
  ChildOf(*c.coinsText, kCoinsMarkChild).SetActive(on);
}
void SetEnergyMark(const MainGameController& c, bool on) {
  ChildOf(*c.energyBar, kEnergyMarkChild).SetActive(on);
}
void SetAverageMark(const MainGameController& c, bool on) {
  ChildOf(*c.totalTasksBar, kAverageMarkChild).SetActive(on);
}
void SetStatisticsMark(const MainGameController& c, bool on) {
  ChildOf(*c.statisticsPanel, kStatisticsMarkChild).SetActive(on);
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
  int step;
  bool needsFocus;  // acts only while an area is focused (GameFlags::busy)
  std::string_view text;
  int next;                   // the step stored afterwards; kStaysStep keeps it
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
    {3, false, TutorialText3, 4},
    {4, false, TutorialText4, 5, nullptr, TopBarMarksOn},
    {5, false, TutorialText5, 6, TopBarMarksOff},
    {7, true, TutorialText7, 8},
    {8, true, TutorialText8, 9, nullptr, CareBarMarksOn},
    {9, true, TutorialText9, kStaysStep, nullptr, CareBarMarksOffStatisticsOn},
    {10, true, TutorialText10, kStaysStep},
    {11, true, TutorialText11, 12, nullptr, RestoreModeButtons},
    {12, true, TutorialText12, 13},
    {13, true, TutorialText13, kFirstStageDoneStep},
    {14, true, TutorialText14, 15},
    {15, true, TutorialText15, 16},
    {16, true, TutorialText16, 17},
    {17, true, TutorialText17, 18},
};

const PromptRow* FindPromptRow(int step) {
  for (const PromptRow& row : kPromptRows)
    if (row.step == step) return &row;
  return nullptr;
}

// --- the random task hint

// Shows the task button of `index` with its hint pulse unless its care value is complete.
void OfferTaskButton(MainGameController& c, int index, std::string_view valuePrefix,
                     std::string_view hintBool) {
  GameObject& button = *c.taskButtons[index];
  if (PlayerPrefs::GetFloat(PetKey(valuePrefix, Area())) == 1.0f) {
    button.SetActive(false);
    return;
  }
  button.SetActive(true);
  AnimatorOf(button).SetBool(hintBool, true);
  c.Invoke("StopTaskButtonHint", kButtonHintSeconds);
}

}  // namespace

// --- tutorial

void MainGameController::OnTutorialNext() {
  const int step = Step();
  if (step == kNotBegunStep) {
    guestPetState = kGuestWalksInState;
    SetHintPointer(*this, false);
    tickOn = true;
    petIntroPanel->SetActive(true);
    AnimatorOf(*petIntroPanel).SetBool(PetIntroOpenBool, true);
    TextOf(ChildOf(ChildOf(*petIntroPanel, kIntroContent), kIntroCaption)).text =
        std::string(WelcomeTextA) + std::string(WelcomeTextB);
    return;
  }
  SetHintPointer(*this, false);
  Play(tutorialSound);
  if (step != kFirstStageDoneStep) Invoke("ShowTutorialPrompt", kPromptDelaySeconds);
  if (step > kAwaitsAreaStep || step == kSecondStageDoneStep) {
    SetEnergyMark(*this, false);
    SetAverageMark(*this, false);
    SetSharedMark(false);
  }
  if (step > kAreaTourLastStep || step == kFirstStageDoneStep || step == kSecondStageDoneStep) {
    SetExperienceMark(*this, false);
    SetSharedMark(false);
    SetCoinsMark(*this, false);
  }
  if (step == kFirstStageDoneStep) {
    SetHintPointer(*this, false);
    Play(tutorialSound);
  }
}

void MainGameController::OnTutorialTap() {
  AnimatorOf(*petIntroPanel).SetBool(PetIntroOpenBool, false);
  Play(buttonSound);
  if (Step() == kNotBegunStep) {
    StoreStep(kWelcomedStep);
    WaypointState::waypointIndex = kWelcomeWaypointIndex;
    gameUi->SetActive(true);
  }
  if (Step() == kWelcomedStep) Invoke("ShowPetIntroduction", kPetIntroDelaySeconds);
  if (Step() == kPetIntroducedStep) {
    Prompt(*this, TutorialTapText);
    petIntroPanel->SetActive(false);
    StoreStep(kTourStartStep);
    SetButtonBar(true);
    SetFreePlayBar(true);
    ShowDayCounter();
  }
  if (Step() >= kSpawnFromStep) SpawnPet(lastPrefabIndex);
}

void MainGameController::ShowPetIntroduction() {
  if (Step() != kWelcomedStep) return;
  AnimatorOf(*petIntroPanel).SetBool(PetIntroOpenBool, true);
  const std::string name = PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, Area()));
  GameObject& content = ChildOf(*petIntroPanel, kIntroContent);
  TextOf(ChildOf(content, kIntroCaption)).text =
      std::string(PetIntroTextA) + name + std::string(PetIntroTextB);
  GameObject& plate = ChildOf(content, kIntroNamePlate);
  plate.SetActive(true);
  TextOf(plate).text = name;
  StoreStep(kPetIntroducedStep);
}

void MainGameController::ShowTutorialPrompt() {
  const PromptRow* row = FindPromptRow(Step());
  if (row && (!row->needsFocus || GameFlags::busy)) {
    if (row->before) row->before(*this);
    Prompt(*this, row->text);
    if (row->after) row->after(*this);
    if (row->next != kStaysStep) StoreStep(row->next);
  }
  Play(taskStartSound);
}

void MainGameController::OnSkipTutorialClicked() {
  const int step = Step();
  if (step <= kInterfaceTourLastStep)
    StoreStep(kAreaTourStep);
  else if (step >= kAreaTourStep && step <= kAreaTourLastStep)
    StoreStep(kFirstStageLastStep);
  else if (step >= kSecondStageStep && step <= kSecondStageLastPromptStep)
    StoreStep(kSecondStageDoneStep);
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
  const int area = Area();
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
    Invoke(AfterButtonHintInvokeName, kAfterButtonHintSeconds);
  }
  if (taskButtons[kBathingButton]->activeInHierarchy()) {
    AnimatorOf(*taskButtons[hintedButton]).SetBool(BathingButtonHintBool, false);
    Invoke(AfterButtonHintInvokeName, kAfterButtonHintSeconds);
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
