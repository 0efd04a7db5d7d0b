// MainGameController: the task starters behind the energy gate, the bathing and training mode
// toggles, the pet card, the drag task's view and its mark, and the table of the task methods
// callable by name.
//
// A starter slides the interface out of the way and either sets its mode key at once (tracking,
// pet animation) or runs its mode toggle by name 1.75 s later (training, bathing), which leaves
// free play and switches the cameras and course objects. The toggles decide by FreePlayModeKey:
// run once to enter and once (from the task end) to leave.

#include <string>

#include "game/common/pet_care_record.h"
#include "game/common/saved_values.h"
#include "game/common/scene_access.h"
#include "game/common/tutorial_step.h"
#include "game/controller/controller_names.h"
#include "game/controller/drop_rules.h"
#include "game/controller/interface_switches.h"
#include "game/controller/main_game_controller.h"
#include "game/controller/pet_toggled_behaviour.h"
#include "game/stage/stage_menu.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// Delays of the timed invocations, scaled seconds.
constexpr float kEnergyHintSeconds = 3.0f;
constexpr float kModeToggleSeconds = 1.75f;
constexpr float kTrainingLoadingToggleSeconds = 1.5f;
constexpr float kBathLoadingToggleSeconds = 2.0f;
constexpr float kModeExitFollowUpSeconds = 5.0f;
constexpr float kDragViewFollowUpSeconds = 1.5f;
constexpr float kTutorialPromptSeconds = 1.0f;

// The drag view: field of view (degrees) and tilt about x (degrees) it approaches.
constexpr float kDragFieldOfView = 20.0f;
constexpr float kDragTiltDegrees = -8.0f;

// Children addressed by index.
constexpr int kBathFoamChild = 10;       // a pet's bath foam
constexpr int kReactionGroupChild = 9;   // a pet's reaction icons ...
constexpr int kReactionIconChild = 1;    // ... and the icon the walks hide
constexpr int kDragTaskMarkChild = 6;    // the bath items panel's drag-task mark
constexpr int kStatisticsMarkChild = 0;  // the statistics panel's tour mark

// The first step of every starter: an empty energy bar (a fill of exactly 0) shows the message and
// the task sound instead, and nothing starts.
[[nodiscard]] bool PassesEnergyGate(MainGameController& c) {
  if (ImageOf(*c.energyFill).fillAmount() != 0.0f) return true;
  c.hintPointer->SetActive(true);
  SetHintPointer(c, true);
  AudioOf(*c.taskStartSound).Play();
  TextOf(Child(*c.hintPointer, 0)).text = std::string(EnergyEmptyText);
  c.Invoke(&MainGameController::HideEnergyHint, kEnergyHintSeconds);
  return false;
}

// Training and bathing open the same way: the click, the prompt and the task buttons go, the
// loading overlay comes.
void OpenLongTask(const MainGameController& c) {
  PlayClick(c);
  if (c.hintPointer->activeInHierarchy()) SetHintPointer(c, false);
  c.taskButtonsPanel->SetActive(false);
}

}  // namespace

// --- starters

void MainGameController::StartPetAnimationTask() {
  if (!PassesEnergyGate(*this)) return;
  SetModeButtons(false);
  PlayerPrefs::SetInt(AnimationDriverKey, 1);
  const int area = SelectedPet();
  SetNamedSwitch(PetKey(AreaObjectPrefix, area), PetKey(AreaBoolPrefix, area), true);
}

void MainGameController::StartTrackingTask() {
  if (!PassesEnergyGate(*this)) return;
  SetModeButtons(false);
  SetTrackingButton(false);
  SetPanelA(false);
  SetTaskPanel(*this, false);
  PlayerPrefs::SetInt(TrackingModeKey, 1);
  mainCamera->SetActive(false);
  // Only the bath creates a task object: without one there is nothing to carry along, and the
  // tracking camera must still come on (the main camera is already off).
  if (taskObject) taskObject->transform().SetParent(&trackingSpawnPoint->transform(), true);
  trackingCamera->gameObject().SetActive(true);
}

void MainGameController::StartPlainTask() {
  if (!PassesEnergyGate(*this)) return;
  PlayClick(*this);
  SetModeButtons(false);
}

void MainGameController::StartTrainingTask() {
  if (!PassesEnergyGate(*this)) return;
  OpenLongTask(*this);
  CloseLoadingScreen(*this);
  Invoke(&MainGameController::ToggleTrainingMode, kModeToggleSeconds);
  SetModeButtons(false);
  SetSharedPanel(false);
  SetPanelA(false);
  SetTaskPanel(*this, false);
  Invoke(&MainGameController::ToggleLoadingPanel, kTrainingLoadingToggleSeconds);
}

void MainGameController::StartBathingTask() {
  if (!PassesEnergyGate(*this)) return;
  OpenLongTask(*this);
  bathItemsPanel->SetActive(true);
  CloseLoadingScreen(*this);
  SetModeButtons(false);
  SetTaskPanel(*this, true);
  SetPanelA(false);
  // The bath pet: the selected pet's breed, placed by the spawn point's local values taken as
  // world values.
  const engine::Prefab& prefab = petPrefabs[SavedPrefabIndex(SelectedPet(), petPrefabs.Length())];
  const engine::Transform& spawn = bathingSpawnPoint->transform();
  taskObject = engine::Object::Instantiate(prefab, spawn.localPosition(), spawn.localRotation());
  Child(*taskObject, kBathFoamChild).SetActive(true);
  Invoke(&MainGameController::ToggleBathingMode, kModeToggleSeconds);
  Invoke(&MainGameController::ToggleLoadingPanel, kBathLoadingToggleSeconds);
}

// --- mode toggles

void MainGameController::ToggleBathingMode() {
  bathLeaving = false;  // the scheduled wind-down has come
  if (StoredInt(FreePlayModeReader) == 1) {
    PlayerPrefs::SetInt(BathingModeKey, 1);
    PlayerPrefs::SetInt(FreePlayModeKey, 0);
    stageMenu->SetActive(true);
    return;
  }
  PlayerPrefs::SetInt(BathingModeKey, 0);
  PlayerPrefs::SetInt(FreePlayModeKey, 1);
  engine::Object::Destroy(taskObject);
  // The bath tools' panel goes with the bath: its tools lie where the care items are.
  bathItemsPanel->SetActive(false);
  SetTaskPanel(*this, true);
  SetPanelA(true);
  SetModeButtons(true);
  // The bath's messages go with it: its message popup, kept open by the half-way messages until
  // closed, is closed and emptied, so the next bath's stage menu opens on none of them.
  StageMenu& menu = Require<StageMenu>(*stageMenu, "StageMenu");
  menu.HideHint();
  TextOf(Child(menu.messagePopup, 0)).text.clear();
  stageMenu->SetActive(false);
  Invoke(&MainGameController::ShowTaskButtons, kModeExitFollowUpSeconds);
}

void MainGameController::ToggleTrainingMode() {
  trainingLeaving = false;  // the scheduled wind-down has come
  if (StoredInt(FreePlayModeReader) == 1) {
    PlayerPrefs::SetInt(TrainingModeKey, 1);
    PlayerPrefs::SetInt(FreePlayModeKey, 0);
    mainCamera->SetActive(false);
    trainingCamera->gameObject().SetActive(true);
    trainingWaypointsRoot->SetActive(true);
    trainingHurdlesRoot->SetActive(true);
    return;
  }
  PlayerPrefs::SetInt(TrainingModeKey, 0);
  PlayerPrefs::SetInt(FreePlayModeKey, 1);
  trainingCamera->gameObject().SetActive(false);
  mainCamera->SetActive(true);
  // Finds see active objects only: an extra object that is already hidden is not found, and
  // hiding it is then already done.
  if (Ref<GameObject> extra = GameObject::Find(TrainingExtraObjectName)) extra->SetActive(false);
  trainingWaypointsRoot->SetActive(false);
  trainingHurdlesRoot->SetActive(false);
  SetTaskPanel(*this, true);
  SetPanelA(true);
  SetModeButtons(true);
  Invoke(&MainGameController::ShowTaskButtons, kModeExitFollowUpSeconds);
}

// --- pet card

void MainGameController::OpenPetCard() {
  PlayClick(*this);
  SetModeButtons(false);
  SetSharedPanel(false);
  SetTaskPanel(*this, false);
  SetPanelA(false);
  petCardPanel->SetActive(true);
  RefreshTaskAverages();
  AnimatorOf(*petCardPanel).SetBool(PetCardBool, true);
  const int area = SelectedPet();
  ShowPetCard(area);
  Child(*statisticsPanel, kStatisticsMarkChild).SetActive(false);
  ImageOf(*bathingBar).set_fillAmount(PlayerPrefs::GetFloat(PetKey(BathingKeyPrefix, area)));
  ImageOf(*trainingBar).set_fillAmount(PlayerPrefs::GetFloat(PetKey(TrainingKeyPrefix, area)));
  if (StoredTutorialStep() == TutorialStep::OpenCard) {
    StoreTutorialStep(TutorialStep::CloseCard);
    SetHintPointer(*this, false);
    Invoke(&MainGameController::ShowTutorialPrompt, kTutorialPromptSeconds);
  }
}

void MainGameController::ClosePetCard() {
  PlayClick(*this);
  SetModeButtons(true);
  SetSharedPanel(true);
  SetTaskPanel(*this, true);
  SetPanelA(true);
  AnimatorOf(*petCardPanel).SetBool(PetCardBool, false);
  if (StoredTutorialStep() == TutorialStep::CloseCard) StoreTutorialStep(TutorialStep::CardClosed);
}

// --- drag task view

void MainGameController::ZoomCameraToTask() {
  const int area = SelectedPet();
  // The task panel, with the care items' bar, is away exactly while the drag task runs.
  if (DragTaskRunning()) {
    SetPanelA(false);
    SetTaskPanel(*this, false);
    SetModeButtons(false);
    engine::Camera& camera = Require<engine::Camera>(*mainCamera, "Camera");
    camera.fieldOfView =
        engine::Mathf::Lerp(camera.fieldOfView, kDragFieldOfView, engine::Time::deltaTime() * cameraSpeed);
    engine::Transform& view = mainCamera->transform();
    const engine::Quaternion target =
        cameraTargets[area]->transform().rotation() * engine::Quaternion::Euler(kDragTiltDegrees, 0.0f, 0.0f);
    view.set_rotation(engine::Quaternion::Slerp(view.rotation(), target, cameraLerp));
    Invoke(&MainGameController::SetDragTaskModeIndicator, kDragViewFollowUpSeconds);
    return;
  }
  SetDragTaskModeIndicator();
  SetPanelA(true);
  SetSharedPanel(true);
  SetTaskPanel(*this, true);
  SetModeButtons(true);
  const GameObject& pet = *pets[area];
  Child(Child(pet, kReactionGroupChild), kReactionIconChild).SetActive(false);
  Require<PetToggledBehaviour>(pet, "PetToggledBehaviour").set_enabled(true);
  pet.transform().set_rotation(engine::Quaternion::identity);
}

void MainGameController::SetDragTaskModeIndicator() {
  const bool dragMode = StoredInt(DragTaskModeReader) == 1;
  Child(*bathItemsPanel, kDragTaskMarkChild).SetActive(dragMode);
  AnimatorOf(*bathItemsPanel).SetBool(ItemsPanelBool, dragMode);
}

// --- follow-ups run by name

void MainGameController::HideEnergyHint() {
  // A prompt that replaced the message in the meantime stays.
  if (TextOf(Child(*hintPointer, 0)).text != EnergyEmptyText) return;
  SetHintPointer(*this, false);
}

void MainGameController::ShowTaskButtons() { taskButtonsPanel->SetActive(true); }

// Every task method reached by a timed invocation or wired to a user-interface handler.
const engine::MethodTable& MainGameController::TaskMethods() {
  using C = MainGameController;
  static const engine::MethodTable table = engine::MethodTable::Of<C>(&TutorialMethods())
                                               // starters and toggles
                                               .Add("StartPetAnimationTask", &C::StartPetAnimationTask)
                                               .Add("StartTrackingTask", &C::StartTrackingTask)
                                               .Add("StartPlainTask", &C::StartPlainTask)
                                               .Add("StartTrainingTask", &C::StartTrainingTask)
                                               .Add("StartBathingTask", &C::StartBathingTask)
                                               .Add("ToggleBathingMode", &C::ToggleBathingMode)
                                               .Add("ToggleTrainingMode", &C::ToggleTrainingMode)
                                               // pet card and drag view
                                               .Add("OpenPetCard", &C::OpenPetCard)
                                               .Add("ClosePetCard", &C::ClosePetCard)
                                               .Add("SetDragTaskModeIndicator", &C::SetDragTaskModeIndicator)
                                               .Add("HideEnergyHint", &C::HideEnergyHint)
                                               .Add("ShowTaskButtons", &C::ShowTaskButtons)
                                               // task end and handlers
                                               .Add("EndCurrentTask", &C::EndCurrentTask)
                                               .Add("OnTaskResultClosed", &C::OnTaskResultClosed)
                                               .Add("ShowTaskHint", &C::ShowTaskHint)
                                               .Add("HideTrainingCourse", &C::HideTrainingCourse)
                                               .Add("MarkTrainingStartedA", &C::MarkTrainingStartedA)
                                               .Add("MarkTrainingStartedB", &C::MarkTrainingStartedB)
                                               .Add("MarkUiRequestC", &C::MarkUiRequestC);
  return table;
}

}  // namespace game
