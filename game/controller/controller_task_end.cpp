// MainGameController: the task end, the training result's close and the small task handlers.
//
// EndCurrentTask leaves the focused area and winds down every task whose mode key is set, in
// order: drag task, bath, pet animation, tracking, training; each test reads its key at that
// moment. The bath and training wind-downs pay their reward and run their mode toggle by name a
// little later; until that toggle has run, the mode is being left and a second end neither pays
// nor schedules it again (the toggle would otherwise enter the mode anew). Closing a course's
// result is the training's other end: a complete course is paid the same way, one with hurdles
// missed is paid nothing.

#include <string>

#include "game/ads/ad_manager_lookup.h"
#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "game/common/shared_state.h"
#include "game/common/tutorial_step.h"
#include "game/controller/controller_names.h"
#include "game/controller/interface_switches.h"
#include "game/controller/main_game_controller.h"
#include "platform/kits/ads/mobile_services.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/log.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// Delays of the timed invocations, scaled seconds.
constexpr float kAreaExitFollowUpSeconds = 1.0f;
constexpr float kBathToggleSeconds = 1.7f;
constexpr float kTrainingToggleSeconds = 1.75f;
constexpr float kLoadingToggleSeconds = 2.0f;
constexpr float kCourseHideSeconds = 2.0f;
constexpr float kTrackingFollowUpSeconds = 2.0f;
constexpr float kTrainingResultFollowUpSeconds = 1.5f;

// The training walk counts this many course steps when it is complete.
constexpr int kCourseSteps = 10;

// Children addressed by index.
constexpr int kExperienceMarkChild = 3;
constexpr int kSharedMarkChild = 0;
constexpr int kCoinsMarkChild = 1;
constexpr int kDragProgressFrameChild = 1;  // bath items panel: child 0 of this is the progress
constexpr int kToolDoneMarkChild = 0;

void LeaveFocusedArea(MainGameController& c) {
  if (GameFlags::busy) {
    GameFlags::busy = false;
    c.petShopPanel->SetActive(false);
    c.mainHudGroup->SetActive(false);
    const int area = StoredInt(SelectedPetReader);
    if (area >= 0 && area <= kPetSlotsSearched - 1) {
      engine::Debug::Log(std::to_string(StoredInt(PetKey(CollectibleFoundKeyPrefix, area))));
      SetNamedSwitch(PetKey(IndexedObjectPrefixA, area), PetKey(IndexedNamePrefixA, area), false);
      SetNamedSwitch(PetKey(IndexedObjectPrefixB, area), PetKey(IndexedNamePrefixB, area), false);
      c.taskEndObjectC->SetActive(true);
      c.taskEndObjectA->SetActive(false);
      c.taskEndObjectB->SetActive(false);
      SetTaskPanel(c, true);
      SetModeButtons(false);
      c.RefreshTaskAverages();
      GameFlags::focusOpen = false;
    }
  }
  c.levelText->text = std::to_string(c.level);
  SetSharedPanel(false);
  SetPanelA(false);
  SetButtonBar(true);
  SetFreePlayBar(true);
  SetModeButtons(false);
  SetTaskPanel(c, false);
  if (StoredTutorialStep() == TutorialStep::LeaveArea) {
    AnimatorOf(*c.hintPointer).SetBool(HintPointerBool, false);
    StoreTutorialStep(TutorialStep::SecondStageDone);
  }
  c.Invoke(&MainGameController::UnlockTaskHint, kAreaExitFollowUpSeconds);
}

void EndDragTask(MainGameController& c) {
  PlayerPrefs::SetInt(DragTaskModeKey, 0);
  c.ZoomCameraToTask();
  c.dragTaskTool->SetActive(false);
  c.bathItemsPanel->SetActive(false);
  AudioOf(*c.dragTaskTool).set_enabled(false);
  ImageOf(Child(Child(*c.bathItemsPanel, kDragProgressFrameChild), 0)).set_fillAmount(0.0f);
}

void EndBath(MainGameController& c) {
  CloseLoadingScreen(c);
  if (StoredInt(BathDoneReader) == 1) {
    c.ApplyTaskReward();
    PlayerPrefs::SetInt(BathDoneKey, 0);
    for (const Ref<GameObject>* tool : {&c.bathToolA, &c.bathToolB, &c.bathToolC, &c.bathToolD})
      Child(**tool, kToolDoneMarkChild).SetActive(false);
  }
  c.Invoke(&MainGameController::ToggleBathingMode, kBathToggleSeconds);
  c.bathLeaving = true;
  c.Invoke(&MainGameController::ToggleLoadingPanel, kLoadingToggleSeconds);
  c.cameraFollowOn = true;
  c.taskButtonsPanel->SetActive(false);
}

void EndPetAnimation(const MainGameController& c) {
  PlayerPrefs::SetInt(AnimationDriverKey, 0);
  PlayerPrefs::SetInt(FreePlayModeKey, 1);
  SetTaskPanel(c, false);
  SetPanelA(true);
  SetModeButtons(true);
}

void EndTracking(MainGameController& c) {
  c.Invoke(&MainGameController::ToggleLoadingPanel, kTrackingFollowUpSeconds);
  CloseLoadingScreen(c);
  PlayerPrefs::SetInt(TrackingModeKey, 0);
  PlayerPrefs::SetInt(FreePlayModeKey, 1);
  c.mainCamera->SetActive(true);
  engine::Object::Destroy(c.taskObject);
  c.trackingCamera->gameObject().SetActive(false);
  SetTaskPanel(c, false);
  SetPanelA(true);
  SetModeButtons(true);
}

// The training's wind-down as the task end and the result's close schedule it.
void ScheduleTrainingExit(MainGameController& c) {
  c.Invoke(&MainGameController::ToggleTrainingMode, kTrainingToggleSeconds);
  c.trainingLeaving = true;
  c.Invoke(&MainGameController::ToggleLoadingPanel, kLoadingToggleSeconds);
  c.Invoke(&MainGameController::HideTrainingCourse, kCourseHideSeconds);
}

void EndTraining(MainGameController& c) {
  CloseLoadingScreen(c);
  ScheduleTrainingExit(c);
  c.ApplyTaskReward();
}

// The tutorial's highlights on the experience bar, the top bar and the coins.
void ClearTutorialHighlights(const MainGameController& c) {
  Child(*c.experienceBar, kExperienceMarkChild).SetActive(false);
  Child(FindRequired(SharedObjectNameA), kSharedMarkChild).SetActive(false);
  Child(*c.coinsText, kCoinsMarkChild).SetActive(false);
}

}  // namespace

void MainGameController::EndCurrentTask() {
  AudioOf(*buttonSound).Play();
  AnimatorOf(*hintPointer).SetBool(HintPointerBool, false);
  if (StoredInt(FreePlayModeReader) == 1 && StoredInt(DragTaskModeReader) == 0) LeaveFocusedArea(*this);
  if (StoredInt(FreePlayModeReader) == 1 && StoredInt(DragTaskModeReader) == 1) EndDragTask(*this);
  if (StoredInt(BathingModeReader) == 1 && !bathLeaving) EndBath(*this);
  if (StoredInt(AnimationDriverReader) == 1) EndPetAnimation(*this);
  if (StoredInt(TrackingModeReader) == 1) EndTracking(*this);
  if (StoredInt(TrainingModeReader) == 1 && !trainingLeaving) EndTraining(*this);
  // The highlights are on from the area tour.
  if (StoredTutorialStep() > TutorialStep::AwaitsArea) ClearTutorialHighlights(*this);
}

// The result closes, and the training ends with it: the result shows only once the course is
// finished, whatever it counted, and a finished course has nothing left to run (kept on, it would
// hold the mode buttons away until the end button). It is paid as the task end pays it, which is
// only for a complete course (the close is the way out the result offers, so a complete course
// closed here is not left unpaid); a complete course also shows the interstitial.
void MainGameController::OnTaskResultClosed() {
  AudioOf(*buttonSound).Play();
  SetNamedSwitch(RouteResultObjectName, TaskBoolB, false);
  if (trainingLeaving) return;  // the course is already being left
  ApplyTaskReward();
  CloseLoadingScreen(*this);
  if (PetRouteMoverAltStatics::stepCount == kCourseSteps && !engine::ads::MobileServicesAds::IsAdRemoved() &&
      !interstitialDone && ShowThenRequestInterstitial()) {
    interstitialDone = true;
    engine::Debug::Log(InterstitialShownLogText);
  }
  ScheduleTrainingExit(*this);
  Invoke(&MainGameController::ToggleLoadingPanel, kTrainingResultFollowUpSeconds);
}

void MainGameController::ShowTaskHint() {
  ImageOf(*bathProgressFill).set_fillAmount(0.0f);
  SetTaskPanel(*this, true);
}

void MainGameController::HideTrainingCourse() {
  trainingWaypointsRoot->SetActive(false);
  trainingHurdlesRoot->SetActive(false);
  Child(*trainingCourse, 0).SetActive(false);
  trainingCourse->SetActive(false);
}

void MainGameController::MarkTrainingStartedA() {
  if (StoredInt(TrainingModeReader) == 1) uiRequestA = true;
}

void MainGameController::MarkTrainingStartedB() {
  if (StoredInt(TrainingModeReader) == 1) uiRequestB = true;
}

void MainGameController::MarkUiRequestC() { uiRequestC = true; }

}  // namespace game
