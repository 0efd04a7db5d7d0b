// The task end on the game scene: a scripted bath paid once, a double end during training,
// leaving an area, the tracking, pet-animation and drag-task ends, the training result's close
// and the small task handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "game/controller/pet_toggled_behaviour.h"
#include "platform/audio/audio_source.h"
#include "platform/kits/kit_log.h"
#include "tests/game/controller/task_scene_fixture.h"

namespace game::testing {
namespace {

class TaskEndTest : public TaskSceneTest {
 protected:
  // Starts the bath from its button and runs until bathing mode is on.
  void EnterBath() {
    ASSERT_TRUE(Click(BathingButtonName));
    RunFor(1.8);
    ASSERT_EQ(Key(BathingModeKey), 1);
  }
  void EnterTraining() {
    ASSERT_TRUE(Click(TrainingModeKey));
    RunFor(1.8);
    ASSERT_EQ(Key(TrainingModeKey), 1);
  }
  // The course's result up, as the course's end shows it (the course start hid it).
  GameObject& ShowCourseResult() {
    GameObject& extras = c->gameUi->transform().Find(TrainingExtraObjectName)->gameObject();
    extras.SetActive(true);
    GameObject& result = extras.transform().Find(RouteResultObjectName)->gameObject();
    result.SetActive(true);
    result.GetComponent<engine::Animator>()->SetBool(TaskBoolB, true);
    return result;
  }
  static int InterstitialShows() {
    const auto calls = engine::KitLog::Calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
      return call.starts_with("Interstitial.Show");
    }));
  }
};

TEST_F(TaskEndTest, AScriptedBathPaysOnceAndReturnsToFreePlay) {
  LoadAndFocus();
  ASSERT_TRUE(Click(BathingButtonName));
  RunFor(1.72);
  EXPECT_EQ(Key(BathingModeKey), 0);
  RunFor(0.06);
  ASSERT_EQ(Key(BathingModeKey), 1);
  const engine::Ref<GameObject> bathPet = c->taskObject;
  // The tools' ring completes the bath.
  PlayerPrefs::SetInt(BathDoneKey, 1);
  ChildOf(*c->bathToolA, 0).SetActive(true);
  ChildOf(*c->bathToolD, 0).SetActive(true);

  ASSERT_TRUE(Click("EndTaskButton"));
  EXPECT_FLOAT_EQ(PetValue(BathingKeyPrefix), 0.75f);
  EXPECT_FLOAT_EQ(PetValue(EnergyKeyPrefix), 0.75f);
  EXPECT_FLOAT_EQ(FillOf(c->bathingBar), 0.75f);
  EXPECT_EQ(Key(BathDoneKey), 0);
  EXPECT_FALSE(ChildOf(*c->bathToolA, 0).activeSelf());
  EXPECT_FALSE(ChildOf(*c->bathToolD, 0).activeSelf());
  EXPECT_FALSE(c->taskButtonsPanel->activeSelf());

  // A second press while the bath is being left changes nothing.
  ASSERT_TRUE(Click("EndTaskButton"));
  EXPECT_FLOAT_EQ(PetValue(BathingKeyPrefix), 0.75f);
  EXPECT_FLOAT_EQ(PetValue(EnergyKeyPrefix), 0.75f);
  EXPECT_EQ(Key(BathingModeKey), 1);

  RunFor(1.75);
  EXPECT_EQ(Key(BathingModeKey), 0);
  EXPECT_EQ(Key(FreePlayModeKey), 1);
  EXPECT_FALSE(bathPet);
  // The second press scheduled no toggle: the bath is not entered again.
  RunFor(4.0);
  EXPECT_EQ(Key(BathingModeKey), 0);
  EXPECT_EQ(Key(FreePlayModeKey), 1);
  EXPECT_FALSE(c->stageMenu->activeSelf());
  EXPECT_FLOAT_EQ(PetValue(BathingKeyPrefix), 0.75f);
  EXPECT_FLOAT_EQ(PetValue(EnergyKeyPrefix), 0.75f);
  EXPECT_TRUE(GameFlags::busy) << "the area is left by the next press, in free play";
}

TEST_F(TaskEndTest, ADoubleEndDuringTrainingPaysOnceAndDoesNotReenter) {
  LoadAndFocus();
  EnterTraining();
  PetRouteMoverAltStatics::routeDone = true;
  ASSERT_TRUE(Click("EndTaskButton"));
  ASSERT_TRUE(Click("EndTaskButton"));
  EXPECT_FLOAT_EQ(PetValue(TrainingKeyPrefix), 0.75f);
  EXPECT_FLOAT_EQ(PetValue(EnergyKeyPrefix), 0.75f);
  RunFor(6.0);
  EXPECT_EQ(Key(TrainingModeKey), 0);
  EXPECT_EQ(Key(FreePlayModeKey), 1);
  EXPECT_TRUE(c->mainCamera->activeSelf());
  EXPECT_FLOAT_EQ(PetValue(TrainingKeyPrefix), 0.75f);

  // Once left, the training can be run and ended again: its course starts afresh, so it is paid
  // only once that course is done.
  EnterTraining();
  EXPECT_FALSE(PetRouteMoverAltStatics::routeDone);
  PetRouteMoverAltStatics::routeDone = true;
  ASSERT_TRUE(Click("EndTaskButton"));
  EXPECT_FLOAT_EQ(PetValue(TrainingKeyPrefix), 1.0f);
  RunFor(1.8);
  EXPECT_EQ(Key(TrainingModeKey), 0);
}

TEST_F(TaskEndTest, LeavingTheAreaClearsTheFocusAndLowersItsRings) {
  LoadAndFocus();
  ASSERT_TRUE(BoolOn(PetKey(IndexedObjectPrefixA, 0), PetKey(IndexedNamePrefixA, 0)));
  GameFlags::focusOpen = true;
  c->level = 3;
  ASSERT_TRUE(Click("EndTaskButton"));
  EXPECT_FALSE(GameFlags::busy);
  EXPECT_FALSE(GameFlags::focusOpen);
  EXPECT_FALSE(BoolOn(PetKey(IndexedObjectPrefixA, 0), PetKey(IndexedNamePrefixA, 0)));
  EXPECT_FALSE(BoolOn(PetKey(IndexedObjectPrefixB, 0), PetKey(IndexedNamePrefixB, 0)));
  EXPECT_TRUE(c->taskEndObjectC->activeSelf());
  EXPECT_FALSE(c->taskEndObjectA->activeSelf());
  EXPECT_EQ(c->levelText->text, "3");
  EXPECT_TRUE(BoolOn(ButtonBarObjectName, PanelBoolB));
  EXPECT_TRUE(BoolOn(MenuSceneName, FreePlayModeKey));
  EXPECT_FALSE(BoolOn(*c->taskPanel, PanelBoolC));
  EXPECT_TRUE(c->IsInvoking(AfterAreaExitInvokeName));
  EXPECT_EQ(Key(TutorialStepKey), kCompletedTutorial);
}

// In free play, with or without a focused area.
TEST_F(TaskEndTest, EndingInFreePlayAtStep18CompletesTheTutorial) {
  struct Case {
    int step;
    int stored;
  };
  Load();
  for (const Case& test : {Case{18, 25}, Case{17, 17}, Case{5, 5}}) {
    SCOPED_TRACE(test.step);
    PlayerPrefs::SetInt(TutorialStepKey, test.step);
    c->hintPointer->GetComponent<engine::Animator>()->SetBool(HintPointerBool, true);
    ChildOf(*c->experienceBar, 3).SetActive(true);
    ChildOf(*c->coinsText, 1).SetActive(true);
    c->EndCurrentTask();
    EXPECT_EQ(Key(TutorialStepKey), test.stored);
    EXPECT_FALSE(BoolOn(*c->hintPointer, HintPointerBool));
    // Above step 6 the tutorial's highlights go.
    EXPECT_EQ(ChildOf(*c->experienceBar, 3).activeSelf(), test.step <= 6);
    EXPECT_EQ(ChildOf(*c->coinsText, 1).activeSelf(), test.step <= 6);
  }
}

TEST_F(TaskEndTest, TheTrackingEndBringsTheMainCameraBack) {
  LoadAndFocus();
  ASSERT_TRUE(Click(TrackingButtonName));
  ASSERT_TRUE(Click("EndTaskButton"));
  EXPECT_EQ(Key(TrackingModeKey), 0);
  EXPECT_EQ(Key(FreePlayModeKey), 1);
  EXPECT_TRUE(c->mainCamera->activeSelf());
  EXPECT_FALSE(c->trackingCamera->gameObject().activeSelf());
  // The same press left the area: panel A comes back, the mode buttons stay away from the home view.
  EXPECT_TRUE(BoolOn(SharedObjectNameB, PanelBoolA));
  EXPECT_FALSE(BoolOn(TrainingModeKey, TrainingModeKey));
  EXPECT_TRUE(c->IsInvoking(AfterTaskEndInvokeName));
  EXPECT_TRUE(engine::Camera::main());
}

TEST_F(TaskEndTest, ThePetAnimationEndReturnsToFreePlay) {
  LoadAndFocus();
  ASSERT_TRUE(Click("PlayTaskButton"));
  ASSERT_EQ(Key(AnimationDriverKey), 1);
  ASSERT_TRUE(Click("EndTaskButton"));
  EXPECT_EQ(Key(AnimationDriverKey), 0);
  EXPECT_EQ(Key(FreePlayModeKey), 1);
  EXPECT_TRUE(BoolOn(SharedObjectNameB, PanelBoolA));
  EXPECT_FALSE(BoolOn(BathingButtonName, BathingModeKey));  // the area was left with it
}

TEST_F(TaskEndTest, TheDragTaskEndRestoresTheViewAndPutsTheToolAway) {
  LoadAndFocus();
  PlayerPrefs::SetInt(DragTaskModeKey, 1);
  c->dragTaskTool->SetActive(true);
  c->bathItemsPanel->SetActive(true);
  GameObject& progress = ChildOf(ChildOf(*c->bathItemsPanel, 1), 0);
  progress.GetComponent<engine::Image>()->set_fillAmount(0.6f);
  const GameObject& pet = *c->pets[kFocusedSlot];
  pet.GetComponent<PetToggledBehaviour>()->set_enabled(false);

  ASSERT_TRUE(Click("EndTaskButton"));
  EXPECT_EQ(Key(DragTaskModeKey), 0);
  EXPECT_TRUE(GameFlags::busy) << "the drag task's end keeps the area";
  EXPECT_FALSE(c->dragTaskTool->activeSelf());
  EXPECT_FALSE(c->bathItemsPanel->activeSelf());
  EXPECT_FALSE(c->dragTaskTool->GetComponent<engine::AudioSource>()->enabled());
  EXPECT_EQ(progress.GetComponent<engine::Image>()->fillAmount(), 0.0f);
  EXPECT_TRUE(pet.GetComponent<PetToggledBehaviour>()->enabled());
}

// A course with hurdles missed is finished too: its closed result ends the training, unpaid and
// without an interstitial.
TEST_F(TaskEndTest, ClosingAnIncompleteTrainingResultEndsTheTrainingUnpaid) {
  LoadAndFocus();
  EnterTraining();
  c->trainingCourse->SetActive(true);
  ShowCourseResult();
  PetRouteMoverAltStatics::stepCount = 9;
  PetRouteMoverAltStatics::routeDone = false;
  const int clicks = Plays("ButtonSound");
  const int shows = InterstitialShows();
  c->OnTaskResultClosed();
  EXPECT_EQ(Plays("ButtonSound"), clicks + 1);
  EXPECT_FALSE(BoolOn(RouteResultObjectName, TaskBoolB));
  EXPECT_EQ(InterstitialShows(), shows);
  RunFor(2.05);
  EXPECT_EQ(Key(TrainingModeKey), 0);
  EXPECT_EQ(Key(FreePlayModeKey), 1);
  EXPECT_FALSE(c->trainingCourse->activeSelf());
  EXPECT_FLOAT_EQ(PetValue(TrainingKeyPrefix), 0.5f);
  EXPECT_FLOAT_EQ(PetValue(EnergyKeyPrefix), 1.0f);
}

TEST_F(TaskEndTest, ClosingACompleteTrainingResultEndsAndPaysTheTrainingWithOneInterstitial) {
  LoadAndFocus();
  EnterTraining();
  c->trainingCourse->SetActive(true);
  ShowCourseResult();
  PetRouteMoverAltStatics::stepCount = 10;
  PetRouteMoverAltStatics::routeDone = true;
  const int shows = InterstitialShows();
  c->OnTaskResultClosed();
  EXPECT_FALSE(BoolOn(RouteResultObjectName, TaskBoolB));
  EXPECT_EQ(InterstitialShows(), shows + 1);
  EXPECT_TRUE(MainGameController::interstitialDone);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Info, InterstitialShownLogText), 1u);
  EXPECT_FLOAT_EQ(PetValue(TrainingKeyPrefix), 0.75f);
  EXPECT_FLOAT_EQ(PetValue(EnergyKeyPrefix), 0.75f);
  // A second close, or the end button, while the training is being left adds nothing.
  c->OnTaskResultClosed();
  ASSERT_TRUE(Click("EndTaskButton"));
  EXPECT_EQ(InterstitialShows(), shows + 1);

  RunFor(2.05);
  EXPECT_EQ(Key(TrainingModeKey), 0);
  EXPECT_EQ(Key(FreePlayModeKey), 1);
  EXPECT_FALSE(c->trainingCourse->activeSelf());
  RunFor(4.0);
  EXPECT_EQ(Key(TrainingModeKey), 0);
  EXPECT_FLOAT_EQ(PetValue(TrainingKeyPrefix), 0.75f);
}

TEST_F(TaskEndTest, TheSmallHandlers) {
  LoadAndFocus();
  c->bathProgressFill->GetComponent<engine::Image>()->set_fillAmount(0.7f);
  c->ShowTaskHint();
  EXPECT_EQ(FillOf(c->bathProgressFill), 0.0f);
  EXPECT_TRUE(BoolOn(*c->taskPanel, PanelBoolC));

  for (const auto& object : {c->trainingWaypointsRoot, c->trainingHurdlesRoot, c->trainingCourse})
    object->SetActive(true);
  c->HideTrainingCourse();
  EXPECT_FALSE(c->trainingWaypointsRoot->activeSelf());
  EXPECT_FALSE(c->trainingHurdlesRoot->activeSelf());
  EXPECT_FALSE(ChildOf(*c->trainingCourse, 0).activeSelf());
  EXPECT_FALSE(c->trainingCourse->activeSelf());

  // The training marks act only while training runs; the third always.
  c->MarkTrainingStartedA();
  c->MarkTrainingStartedB();
  EXPECT_FALSE(MainGameController::uiRequestA);
  EXPECT_FALSE(MainGameController::uiRequestB);
  c->MarkUiRequestC();
  EXPECT_TRUE(MainGameController::uiRequestC);
  PlayerPrefs::SetInt(TrainingModeKey, 1);
  c->MarkTrainingStartedA();
  c->MarkTrainingStartedB();
  EXPECT_TRUE(MainGameController::uiRequestA);
  EXPECT_TRUE(MainGameController::uiRequestB);
}

}  // namespace
}  // namespace game::testing
