// The task starters on the game scene: the energy gate of all five, the training and bathing
// timelines from their buttons, the mode toggles, the pet card and the drag task's view.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "game/controller/pet_toggled_behaviour.h"
#include "platform/math/quaternion.h"
#include "tests/game/controller/task_scene_fixture.h"

namespace game::testing {
namespace {

using engine::Quaternion;

// Free play is listed with the five task modes, so comparing two snapshots also catches a starter
// that does no more than switch free play off.
constexpr std::array<std::string_view, 6> kModeKeys = {FreePlayModeKey, TrainingModeKey, BathingModeKey,
                                                       TrackingModeKey, DragTaskModeKey, AnimationDriverKey};

// Reads the keys in the order of kModeKeys and returns them by value, so a snapshot taken before a
// click stays unchanged for the comparison after it.
std::array<int, kModeKeys.size()> ModeKeys() {
  std::array<int, kModeKeys.size()> values{};
  for (std::size_t i = 0; i < kModeKeys.size(); ++i) values[i] = PlayerPrefs::GetInt(kModeKeys[i]);
  return values;
}

// Each starter's button and what shows that its task started.
struct Starter {
  std::string_view button;
  // Evaluated right after the click, before any game time is run, so it may rely only on what the
  // click does at once. Training and bathing switch their mode on 1.75 s later, which is why their
  // entries look for the pending toggle instead of the mode key.
  std::function<bool(const MainGameController&)> started;
};

// LeastEnergyTest picks its starter by index into this table, and the empty-energy test walks it
// in this order within one scene.
const Starter kStarters[] = {
    {"PlayTaskButton",
     [](const MainGameController&) {
       return PlayerPrefs::GetInt(AnimationDriverKey) == 1 &&
              TaskSceneTest::BoolOn(PetKey(AreaObjectPrefix, kFocusedSlot),
                                    PetKey(AreaBoolPrefix, kFocusedSlot));
     }},
    {TrackingButtonName, [](const MainGameController&) { return PlayerPrefs::GetInt(TrackingModeKey) == 1; }},
    {"TreatTaskButton",
     [](const MainGameController&) {
       // The count is absolute: it holds only if exactly one button sound has been recorded, so a
       // caller that expects true has to clear the audio log before its click.
       return TaskSceneTest::Plays("ButtonSound") == 1 &&
              !TaskSceneTest::BoolOn(TrainingModeKey, TrainingModeKey);
     }},
    {TrainingModeKey, [](const MainGameController& c) { return c.IsInvoking("ToggleTrainingMode"); }},
    {BathingButtonName,
     [](const MainGameController& c) {
       // The bath pet is created by the click itself, ahead of the mode, so both the object and
       // the scheduled toggle must be there.
       return static_cast<bool>(c.taskObject) && c.IsInvoking("ToggleBathingMode");
     }},
};

class TaskStartersTest : public TaskSceneTest {
 protected:
  std::string HintText() { return ChildOf(*c->hintPointer, 0).GetComponent<engine::Text>()->text; }
  // Both conditions count: the pointer object must be active and its animator bool on. The delayed
  // hide is checked through the bool alone.
  bool HintShown() { return c->hintPointer->activeSelf() && BoolOn(*c->hintPointer, HintPointerBool); }
  // Reads the animator's bool, not the state being played, so it changes as soon as the toggle
  // sets it, without waiting for a transition.
  bool OverlayLifted() { return BoolOn(*c->loadingScreen, LoadingScreenOpenBool); }
};

TEST_F(TaskStartersTest, AnEmptyEnergyBarStopsEveryStarterWithTheHintAndTheTaskSound) {
  LoadAndFocus(/*energy=*/0.0f);
  // Confirms that the stored zero reached the focused pet's bar before the gate is tried.
  ASSERT_EQ(FillOf(c->energyFill), 0.0f);
  for (const Starter& starter : kStarters) {
    SCOPED_TRACE(std::string(starter.button));
    const auto keys = ModeKeys();
    // The log keeps growing over the loop, so the task sound is compared with the count before
    // this click: the first starter takes it from n to n + 1, the second from n + 1 to n + 2.
    const int taskSounds = Plays("TaskStartSound");
    // Emptied so that each starter has to write the message itself; otherwise the text left by the
    // previous one would satisfy the check below.
    ChildOf(*c->hintPointer, 0).GetComponent<engine::Text>()->text.clear();
    ASSERT_TRUE(Click(starter.button));

    EXPECT_TRUE(HintShown());
    EXPECT_EQ(HintText(), EnergyEmptyText);
    EXPECT_EQ(Plays("TaskStartSound"), taskSounds + 1);
    EXPECT_EQ(Plays("ButtonSound"), 0);
    EXPECT_EQ(ModeKeys(), keys);
    EXPECT_FALSE(starter.started(*c));
    EXPECT_FALSE(c->taskObject);
    EXPECT_TRUE(BoolOn(TrainingModeKey, TrainingModeKey)) << "the mode buttons stay in";
    EXPECT_TRUE(c->IsInvoking(AfterEnergyHintInvokeName));
  }
  // 3 s later the message goes.
  RunFor(3.05);
  // 3.05 s is just past the 3 s delay of the hide.
  EXPECT_FALSE(BoolOn(*c->hintPointer, HintPointerBool));
  EXPECT_FALSE(c->IsInvoking("ToggleTrainingMode"));
  EXPECT_FALSE(c->IsInvoking("ToggleBathingMode"));
}

// The parameter is an index into kStarters. Each index runs with its own fixture, so one started
// task cannot influence the next.
class LeastEnergyTest : public TaskStartersTest, public ::testing::WithParamInterface<int> {};

TEST_P(LeastEnergyTest, TheLeastEnergyStartsTheTask) {
  const Starter& starter = kStarters[GetParam()];
  // Together with the test at 0.0 this pins the gate's limit: nothing at all refuses the task, and
  // a hundredth is enough to start it.
  LoadAndFocus(/*energy=*/0.01f);
  // Drops whatever was recorded during loading and the pick, so the counts below belong to this
  // click alone.
  engine::AudioLog::Clear();
  ASSERT_TRUE(Click(starter.button));
  EXPECT_TRUE(starter.started(*c));
  EXPECT_NE(HintText(), EnergyEmptyText);
  EXPECT_EQ(Plays("TaskStartSound"), 0);
}

// Range excludes its end, so five starters give the indices 0 to 4, and a new row in the table is
// covered without a change here.
INSTANTIATE_TEST_SUITE_P(EveryStarter, LeastEnergyTest,
                         ::testing::Range(0, static_cast<int>(std::size(kStarters))));

TEST_F(TaskStartersTest, TheEnergyHintDoesNotHideAPromptThatReplacedIt) {
  LoadAndFocus(0.0f);
  ASSERT_TRUE(Click(TrainingModeKey));
  // Only the text changes while the hint stays up, so the pending hide can tell from nothing but
  // the text that the hint is no longer its own.
  ChildOf(*c->hintPointer, 0).GetComponent<engine::Text>()->text = "a tutorial prompt";
  RunFor(3.05);
  EXPECT_TRUE(BoolOn(*c->hintPointer, HintPointerBool));
}

TEST_F(TaskStartersTest, ThePetCardOpensWhateverTheEnergy) {
  LoadAndFocus(0.0f);
  ASSERT_TRUE(Click("PetCardButton"));
  EXPECT_TRUE(c->petCardPanel->activeSelf());
  EXPECT_TRUE(BoolOn(*c->petCardPanel, PetCardBool));
  EXPECT_NE(HintText(), EnergyEmptyText);
  EXPECT_EQ(Plays("ButtonSound"), 1);
  // 0.5 is the bathing value stored by StoreLaterRun, so the card's bar shows the pet's record.
  EXPECT_EQ(FillOf(c->bathingBar), 0.5f);
  // The shared panel gives way while the card is open; closing the card brings it back, as checked
  // below.
  EXPECT_FALSE(BoolOn(SharedPanelName, SharedPanelName));
  EXPECT_FALSE(ChildOf(*c->statisticsPanel, 0).activeSelf());

  ASSERT_TRUE(Click("CardCloseButton"));
  EXPECT_FALSE(BoolOn(*c->petCardPanel, PetCardBool));
  EXPECT_TRUE(BoolOn(SharedPanelName, SharedPanelName));
  EXPECT_TRUE(BoolOn(TrainingModeKey, TrainingModeKey));
  EXPECT_EQ(Key(TutorialStepKey), kCompletedTutorial);
}

TEST_F(TaskStartersTest, ThePetCardMovesTheTutorialFrom9To10To11) {
  LoadAndFocus();
  // Set after loading, because LoadAndFocus stores the completed step 25 first. Opening the card
  // then moves 9 to 10, and closing it moves 10 to 11.
  PlayerPrefs::SetInt(TutorialStepKey, 9);
  ASSERT_TRUE(Click("PetCardButton"));
  EXPECT_EQ(Key(TutorialStepKey), 10);
  EXPECT_FALSE(BoolOn(*c->hintPointer, HintPointerBool));
  EXPECT_TRUE(c->IsInvoking("ShowTutorialPrompt"));
  ASSERT_TRUE(Click("CardCloseButton"));
  EXPECT_EQ(Key(TutorialStepKey), 11);
  // At 11 neither handler touches the tutorial.
  ASSERT_TRUE(Click("PetCardButton"));
  ASSERT_TRUE(Click("CardCloseButton"));
  EXPECT_EQ(Key(TutorialStepKey), 11);
}

TEST_F(TaskStartersTest, TrainingFromItsButtonEntersAt1_75sAndLeavingReturnsToFreePlay) {
  LoadAndFocus();
  // All times are measured from this one start, so the small overshoots of separate waits do not
  // add up.
  const double t0 = static_cast<double>(engine::Time::time());
  ASSERT_TRUE(Click(TrainingModeKey));
  EXPECT_EQ(Plays("ButtonSound"), 1);
  EXPECT_FALSE(c->taskButtonsPanel->activeSelf());
  EXPECT_FALSE(OverlayLifted());
  EXPECT_FALSE(BoolOn(TrainingModeKey, TrainingModeKey));
  EXPECT_FALSE(BoolOn(BathingButtonName, BathingModeKey));
  EXPECT_FALSE(BoolOn(SharedPanelName, SharedPanelName));
  EXPECT_FALSE(BoolOn(SharedObjectNameB, PanelBoolA));
  EXPECT_FALSE(BoolOn(*c->taskPanel, PanelBoolC));

  // Each timer is checked about 0.05 s before and after it is due: 1.45 and 1.55 for the overlay
  // at 1.5 s, 1.70 and 1.80 for the mode at 1.75 s.
  world.RunUntil(t0 + 1.45);
  EXPECT_FALSE(OverlayLifted());
  world.RunUntil(t0 + 1.55);
  EXPECT_TRUE(OverlayLifted()) << "the loading toggle runs at 1.5 s";
  world.RunUntil(t0 + 1.70);
  EXPECT_EQ(Key(TrainingModeKey), 0);
  EXPECT_TRUE(c->mainCamera->activeSelf());
  world.RunUntil(t0 + 1.80);
  EXPECT_EQ(Key(TrainingModeKey), 1);
  EXPECT_EQ(Key(FreePlayModeKey), 0);
  EXPECT_FALSE(c->mainCamera->activeSelf());
  EXPECT_TRUE(c->trainingCamera->gameObject().activeSelf());
  EXPECT_TRUE(c->trainingWaypointsRoot->activeSelf());
  EXPECT_TRUE(c->trainingHurdlesRoot->activeSelf());

  // The course runs; the task end leaves it.
  c->trainingCourse->SetActive(true);
  // Leaving has its own clock: the same toggle runs again 1.75 s after the press, and now leaves
  // because free play is off.
  const double t1 = static_cast<double>(engine::Time::time());
  ASSERT_TRUE(Click("EndTaskButton"));
  world.RunUntil(t1 + 1.80);
  EXPECT_EQ(Key(TrainingModeKey), 0);
  EXPECT_EQ(Key(FreePlayModeKey), 1);
  EXPECT_TRUE(c->mainCamera->activeSelf());
  EXPECT_FALSE(c->trainingCamera->gameObject().activeSelf());
  EXPECT_FALSE(c->trainingWaypointsRoot->activeSelf());
  EXPECT_TRUE(BoolOn(TrainingModeKey, TrainingModeKey));
  EXPECT_TRUE(BoolOn(*c->taskPanel, PanelBoolC));
  world.RunUntil(t1 + 2.05);
  EXPECT_FALSE(c->trainingCourse->activeSelf());
  // The task buttons come back 5 s after the mode was left.
  world.RunUntil(t1 + 1.75 + 4.9);
  // The 5 s count from the mode's end, not from the press: due at t1 + 6.75, the buttons are still
  // away at 6.65 and back at 6.85.
  EXPECT_FALSE(c->taskButtonsPanel->activeSelf());
  world.RunUntil(t1 + 1.75 + 5.1);
  EXPECT_TRUE(c->taskButtonsPanel->activeSelf());
  EXPECT_EQ(Key(TrainingModeKey), 0);
}

TEST_F(TaskStartersTest, BathingFromItsButtonCreatesTheBathPetAndEntersAt1_75s) {
  LoadAndFocus();
  const double t0 = static_cast<double>(engine::Time::time());
  ASSERT_TRUE(Click(BathingButtonName));
  ASSERT_TRUE(c->taskObject);
  EXPECT_EQ(c->taskObject->transform().position(), c->bathingSpawnPoint->transform().localPosition());
  EXPECT_TRUE(ChildOf(*c->taskObject, 10).activeSelf()) << "the bath foam";
  EXPECT_TRUE(c->bathItemsPanel->activeSelf());
  EXPECT_FALSE(c->taskButtonsPanel->activeSelf());
  // Unlike the training start, which switches this panel off, the bath keeps it on, since its
  // tools are shown there.
  EXPECT_TRUE(BoolOn(*c->taskPanel, PanelBoolC));
  EXPECT_FALSE(BoolOn(SharedObjectNameB, PanelBoolA));
  EXPECT_FALSE(BoolOn(BathingButtonName, BathingModeKey));
  EXPECT_FALSE(OverlayLifted());

  world.RunUntil(t0 + 1.70);
  EXPECT_EQ(Key(BathingModeKey), 0);
  EXPECT_FALSE(c->stageMenu->activeSelf());
  world.RunUntil(t0 + 1.80);
  EXPECT_EQ(Key(BathingModeKey), 1);
  EXPECT_EQ(Key(FreePlayModeKey), 0);
  EXPECT_TRUE(c->stageMenu->activeSelf());
  // Here the overlay lifts after the mode is on, 2.0 s against 1.75 s. Training has it the other
  // way round, 1.5 s against 1.75 s.
  world.RunUntil(t0 + 1.95);
  EXPECT_FALSE(OverlayLifted());
  world.RunUntil(t0 + 2.05);
  EXPECT_TRUE(OverlayLifted()) << "the loading toggle runs at 2.0 s";
  // The tick shows the bath tools and takes the camera to the bath.
  EXPECT_TRUE(ChildOf(*c->taskPanel, 1).activeSelf());
  EXPECT_FALSE(ChildOf(*c->taskPanel, 0).activeSelf());
  const engine::Vector3 bathView = c->bathCameraPoint->transform().position();
  world.RunUntil(t0 + 4.0);
  // A distance is used instead of equality, so a camera still closing in on its point passes once
  // it is within 0.1 units.
  EXPECT_LT(engine::Vector3::Distance(c->mainCamera->transform().position(), bathView), 0.1f);

  // An unfinished bath ends without reward and returns to free play.
  const double t1 = static_cast<double>(engine::Time::time());
  // BathDoneKey was not set, so nothing is paid: bathing keeps its 0.5 and energy its 1.0, where a
  // finished bath would leave both at 0.75.
  ASSERT_TRUE(Click("EndTaskButton"));
  world.RunUntil(t1 + 1.75);
  EXPECT_EQ(Key(BathingModeKey), 0);
  EXPECT_EQ(Key(FreePlayModeKey), 1);
  EXPECT_FALSE(c->taskObject);
  EXPECT_FALSE(c->stageMenu->activeSelf());
  EXPECT_EQ(PetValue(BathingKeyPrefix), 0.5f);
  EXPECT_EQ(PetValue(EnergyKeyPrefix), 1.0f);
}

TEST_F(TaskStartersTest, EachToggleEntersInFreePlayAndLeavesOtherwise) {
  LoadAndFocus();
  ASSERT_TRUE(Click(BathingButtonName));
  // A separate reference, since it has to show later that the pet itself was destroyed, whatever
  // the controller's own field holds.
  const engine::Ref<GameObject> bathPet = c->taskObject;
  // Called directly, without waiting for the scheduled toggle. The click before it supplied the
  // bath pet that the mode works with.
  c->ToggleBathingMode();
  EXPECT_EQ(Key(BathingModeKey), 1);
  EXPECT_EQ(Key(FreePlayModeKey), 0);
  c->ToggleBathingMode();
  EXPECT_EQ(Key(BathingModeKey), 0);
  EXPECT_EQ(Key(FreePlayModeKey), 1);
  EXPECT_TRUE(c->IsInvoking(AfterModeExitInvokeName));
  // The destroyed pet is looked at only after a frame has passed, when its reference reads as
  // empty.
  world.Step();
  EXPECT_FALSE(bathPet);

  // Training's switch-off runs whenever free play is 0, whatever its own key says.
  PlayerPrefs::SetInt(FreePlayModeKey, 0);
  PlayerPrefs::SetInt(TrainingModeKey, 0);
  // Switched off by hand, so its return proves that the leaving branch ran even though both keys
  // were already 0.
  c->mainCamera->SetActive(false);
  c->ToggleTrainingMode();
  EXPECT_EQ(Key(TrainingModeKey), 0);
  EXPECT_EQ(Key(FreePlayModeKey), 1);
  EXPECT_TRUE(c->mainCamera->activeSelf());
}

// Only the bath creates a task object: tracking without one still brings its camera on.
TEST_F(TaskStartersTest, TrackingWithoutATaskObjectStillSwitchesToTheTrackingCamera) {
  LoadAndFocus();
  ASSERT_TRUE(Click(TrackingButtonName));
  EXPECT_EQ(Key(TrackingModeKey), 1);
  EXPECT_FALSE(c->mainCamera->activeSelf());
  EXPECT_TRUE(c->trackingCamera->gameObject().activeSelf());
  EXPECT_FALSE(BoolOn(TrackingButtonName, TrackingModeKey));
  // A missing task object must be passed over quietly, without a logged error or warning.
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(TaskStartersTest, TrackingCarriesALiveTaskObjectAlongInPlace) {
  LoadAndFocus();
  ASSERT_TRUE(Click(BathingButtonName));
  const engine::Vector3 at = c->taskObject->transform().position();
  // Clicked in the same frame as the bath: once its button has slid away it no longer takes
  // clicks. The bath toggle is still pending, so the pet is alive.
  ASSERT_TRUE(Click(TrackingButtonName));
  EXPECT_EQ(c->taskObject->transform().parent(),
            engine::Ref<engine::Transform>(c->trackingSpawnPoint->transform()));
  // The parent changes but the world position must not; the tolerance covers float rounding in the
  // conversion to the new parent's space.
  EXPECT_LT(engine::Vector3::Distance(c->taskObject->transform().position(), at), 1e-4f);
  EXPECT_TRUE(c->trackingCamera->gameObject().activeSelf());
}

TEST_F(TaskStartersTest, TheDragViewClosesInOnTheAreaTargetTiltedDown) {
  LoadAndFocus();
  world.Step(0.1f);  // the frame time the direct calls below read
  PlayerPrefs::SetInt(DragTaskModeKey, 1);
  auto& camera = *c->mainCamera->GetComponent<engine::Camera>();
  camera.fieldOfView = 60.0f;
  const Quaternion target =
      c->cameraTargets[kFocusedSlot]->transform().rotation() * Quaternion::Euler(-8.0f, 0.0f, 0.0f);
  c->mainCamera->transform().set_rotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
  const float before = Quaternion::Angle(c->mainCamera->transform().rotation(), target);

  c->ZoomCameraToTask();
  EXPECT_NEAR(camera.fieldOfView, 48.0f, 1e-4f);  // 60 + (20 - 60) * 0.1 * 3
  const float once = Quaternion::Angle(c->mainCamera->transform().rotation(), target);
  // One call covers a tenth of the remaining angle, matching the 0.1 s frame, so nine tenths are
  // left.
  EXPECT_NEAR(once, 0.9f * before, 0.05f);
  c->ZoomCameraToTask();
  EXPECT_LT(Quaternion::Angle(c->mainCamera->transform().rotation(), target), once);
  // The same step from 48 gives 48 + (20 - 48) * 0.3 = 39.6, so the view keeps narrowing by
  // smaller and smaller amounts.
  EXPECT_LT(camera.fieldOfView, 48.0f);
  EXPECT_FALSE(BoolOn(SharedObjectNameB, PanelBoolA));
  EXPECT_FALSE(BoolOn(TrainingModeKey, TrainingModeKey));
  EXPECT_TRUE(c->IsInvoking(DragViewInvokeName));

  // 1.5 s behind the view the drag-task mark comes.
  RunFor(1.6);
  EXPECT_TRUE(ChildOf(*c->bathItemsPanel, 6).activeSelf());
  EXPECT_TRUE(BoolOn(*c->bathItemsPanel, ItemsPanelBool));
}

TEST_F(TaskStartersTest, OutsideDragModeOneCallRestoresThePetAndTheInterface) {
  LoadAndFocus();
  const GameObject& pet = *c->pets[kFocusedSlot];
  // The pet's rotation, its child, its behaviour and the panel's mark are all put in the opposite
  // state first, so the checks on them pass only through the call.
  pet.transform().set_rotation(Quaternion::Euler(0.0f, 40.0f, 0.0f));
  ChildOf(ChildOf(pet, 9), 1).SetActive(true);
  pet.GetComponent<PetToggledBehaviour>()->set_enabled(false);
  ChildOf(*c->bathItemsPanel, 6).SetActive(true);
  PlayerPrefs::SetInt(DragTaskModeKey, 0);

  c->ZoomCameraToTask();
  // Exact equality after one call: the restore sets the rotation outright, whereas the drag view
  // approaches its target step by step.
  EXPECT_EQ(pet.transform().rotation(), Quaternion::identity);
  EXPECT_FALSE(ChildOf(ChildOf(pet, 9), 1).activeSelf());
  EXPECT_TRUE(pet.GetComponent<PetToggledBehaviour>()->enabled());
  EXPECT_FALSE(ChildOf(*c->bathItemsPanel, 6).activeSelf());
  EXPECT_FALSE(BoolOn(*c->bathItemsPanel, ItemsPanelBool));
  EXPECT_TRUE(BoolOn(SharedObjectNameB, PanelBoolA));
  EXPECT_TRUE(BoolOn(SharedPanelName, SharedPanelName));
  EXPECT_TRUE(BoolOn(BathingButtonName, BathingModeKey));
}

}  // namespace
}  // namespace game::testing
