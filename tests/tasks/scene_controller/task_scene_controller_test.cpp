/*
 * Taps objects in the loaded game scene and checks what a pick does to the camera, the panels, the
 * shared flags and the stored progress. Tests arrange state through preferences and static flags,
 * send a tap, and read the scene back, some of them again after the one-second delay that brings
 * the panels in. The first group shows conditions under which a tap does nothing; later ones cover
 * the dog, collectible, walk and group picks. Static state outlives a scene, so it is reset before
 * and after each test.
 */
#include "tasks/scene_controller/task_scene_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/physics/collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "tasks/collectibles/item_collector.h"
#include "tests/game/controller/task_scene_fixture.h"
#include "tests/tasks/task_rig.h"

namespace tasks::testing {
namespace {

using game::GameFlags;
using game::PetKey;
using game::WaypointState;
using game::testing::TapPick;
using game::testing::TaskSceneTest;

// The real game scene on a later run (one pet in slot 0, the tutorial done), before any pick.
class TaskPickTest : public TaskSceneTest {
 protected:
  // The statics are cleared before the load, so that no value from an earlier test is there when
  // the scene's scripts wake. The step then runs a first frame before a test changes anything.
  void SetUp() override {
    ResetTaskStatics();
    Load();
    world.Step();
  }
  void TearDown() override { ResetTaskStatics(); }

  TaskSceneController& Scene() const { return *c->mainCamera->GetComponent<TaskSceneController>(); }
  float FieldOfView() const { return c->mainCamera->GetComponent<engine::Camera>()->fieldOfView; }

 public:
  // Public because the lambdas in the gate list are not members of the fixture and could not reach
  // a protected name.
  static std::string Area(int slot) { return PetKey(PetObjectNamePrefix, slot); }

 protected:
  // Sets both the slot's pet flag and its collectible-found flag. A test that needs the
  // collectible still unfound has to clear the second key afterwards.
  void Unlock(int slot) const {
    PlayerPrefs::SetInt(PetKey(game::PetFlagKeyPrefix, slot), 1);
    PlayerPrefs::SetInt(PetKey(game::CollectibleFoundKeyPrefix, slot), 1);
  }
};

struct GateCase {
  const char* name;
  std::function<void(TaskPickTest&)> arrange;
  // False only for the case that hovers over the dog without pressing.
  bool press = true;
};

class PickGateTest : public TaskPickTest, public ::testing::WithParamInterface<GateCase> {};

// With a pickable dog under the pointer each failed gate leaves everything as it was.
TEST_P(PickGateTest, AFailedGatePicksNothing) {
  const GateCase& gate = GetParam();
  gate.arrange(*this);
  // The snapshot is taken after arrange, because some gates change these very values: Busy sets
  // the flag and TutorialNotBegun stores step 0. The tap must change nothing further.
  const float fov = FieldOfView();
  const bool busy = GameFlags::busy;
  const int step = Key(game::TutorialStepKey);
  if (gate.press) {
    TapPick(world, Area(0));
  } else {
    engine::InputFeed::SetMousePosition(game::testing::ScreenPointOf(Area(0)));
    world.StepFrames(2);
  }
  EXPECT_EQ(GameFlags::busy, busy);
  if (!busy) {
    EXPECT_EQ(FieldOfView(), fov);  // (a focused area's view narrows by itself)
  }
  EXPECT_EQ(Key(game::TutorialStepKey), step);
  EXPECT_FALSE(c->taskEndObjectA->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Gates, PickGateTest,
    ::testing::Values(
        GateCase{"NotFreePlay", [](TaskPickTest&) { PlayerPrefs::SetInt(game::FreePlayModeKey, 0); }},
        GateCase{"Busy", [](TaskPickTest&) { GameFlags::busy = true; }},
        GateCase{"ButtonNotDown", [](TaskPickTest&) {}, false},
        GateCase{"OverTheInterface",
                 [](TaskPickTest&) {
                   GameObject& blocker = GameObject::Create("Blocker");
                   blocker.AddComponent<engine::Canvas>();
                   auto& rect = blocker.AddComponent<engine::RectTransform>();
                   // Far larger than the screen, so the blocker covers the pointer wherever the
                   // dog's area projects to.
                   rect.sizeDelta = {100000, 100000};
                   blocker.AddComponent<engine::Image>();
                 }},
        GateCase{"RayMisses",
                 [](TaskPickTest&) {
                   engine::GameObject::Find(TaskPickTest::Area(0))
                       ->GetComponent<engine::Collider>()
                       ->set_enabled(false);
                 }},
        GateCase{"TutorialNotBegun", [](TaskPickTest&) { PlayerPrefs::SetInt(game::TutorialStepKey, 0); }},
        GateCase{"OtherTag",
                 [](TaskPickTest&) { engine::GameObject::Find(TaskPickTest::Area(0))->tag = "Untagged"; }}),
    [](const ::testing::TestParamInfo<GateCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(TaskPickTest, ADogWhoseSlotIsLockedIsNotPicked) {
  const float fov = FieldOfView();
  // The scene starts with a pet in slot 0 only, and this test does not call Unlock for slot 3.
  TapPick(world, Area(3));
  EXPECT_FALSE(GameFlags::busy);
  EXPECT_EQ(FieldOfView(), fov);
}

TEST_F(TaskPickTest, PickingADogFocusesItsSlot) {
  ASSERT_TRUE(game::testing::PickPetArea(world, 0));
  EXPECT_EQ(FieldOfView(), TaskSceneController::kFocusFieldOfView);
  EXPECT_TRUE(BoolOn(PetKey(game::IndexedObjectPrefixA, 0), PetKey(game::IndexedNamePrefixA, 0)));
  EXPECT_TRUE(BoolOn(PetKey(game::IndexedObjectPrefixB, 0), PetKey(game::IndexedNamePrefixB, 0)));
  EXPECT_TRUE(c->taskEndObjectA->activeSelf());
  EXPECT_TRUE(c->taskEndObjectB->activeSelf());
  EXPECT_FALSE(c->taskEndObjectC->activeSelf());
  EXPECT_FALSE(c->experienceBar->activeSelf());
  EXPECT_FALSE(c->coinsText->activeSelf());
  // The collectible was found: the slot's spots can be hit, and the dog's panels follow 1 s later.
  for (int spot : {3, 4, 5})
    EXPECT_TRUE(ChildOf(*c->petSlots[0], spot).GetComponent<engine::Collider>()->enabled()) << spot;
  EXPECT_FALSE(Scene().taskPanel->activeSelf());
  // Slightly more than the 1 second delay, so that frame rounding cannot leave the panels one
  // frame short.
  RunFor(1.05);
  EXPECT_TRUE(Scene().taskPanel->activeSelf());
  EXPECT_TRUE(Scene().busyMarker->activeSelf());
  EXPECT_EQ(Named(game::PetNameLabelName).GetComponent<engine::Text>()->text, "Luna");
  EXPECT_TRUE(BoolOn(*Scene().sidePanel, game::PanelBoolC));
  // Comparing with an empty list instead of a count makes a failure print the entries.
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(TaskPickTest, PickingASlotsCollectibleSelectsTheSlot) {
  Unlock(2);
  // Must follow Unlock, which has just set this key to 1.
  PlayerPrefs::SetInt(PetKey(game::CollectibleFoundKeyPrefix, 2), 0);
  TapPick(world, CollectibleName(2));
  EXPECT_TRUE(GameFlags::busy);
  EXPECT_EQ(Key(game::SelectedPetKey), 2);
  // Not found: the shared panel comes in instead of the dog's panels.
  EXPECT_TRUE(BoolOn(SharedPanelName, SharedPanelName));
  // The dog's panels come through this delayed call, so none may be pending here.
  EXPECT_FALSE(Scene().IsInvoking(DelayedCallName));
}

// The care-item marks are refreshed for the dog just picked.
TEST_F(TaskPickTest, TheCareItemMarksShowThePickedDogs) {
  Unlock(1);
  // The two dogs get opposite values, so an active mark must have been read from slot 1 and not
  // from slot 0.
  PlayerPrefs::SetInt(PetKey(game::CareItemAName, 1), 1);
  PlayerPrefs::SetInt(PetKey(game::CareItemAName, 0), 0);
  ASSERT_TRUE(game::testing::PickPetArea(world, 1));
  EXPECT_TRUE(ChildOf(*c->careItemA, 0).activeSelf());
}

struct StepCase {
  int stored;
  int after;
};
class PickTutorialTest : public TaskPickTest, public ::testing::WithParamInterface<StepCase> {};

// Step 6 moves forward to 7 and step 12 goes back to 7, while 14, 25 and 30 lie past the first
// stage and stay as they are.
TEST_P(PickTutorialTest, APickMovesTheFirstStageOnlyToItsPickStep) {
  PlayerPrefs::SetInt(game::TutorialStepKey, GetParam().stored);
  ASSERT_TRUE(game::testing::PickPetArea(world, 0));
  EXPECT_EQ(Key(game::TutorialStepKey), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Steps, PickTutorialTest,
                         ::testing::Values(StepCase{6, 7}, StepCase{12, 7}, StepCase{14, 14},
                                           StepCase{25, 25}, StepCase{30, 30}));

// One starting state of the walk and the state expected after the pick. followAfter separates the
// outcomes: true when the pick started the walk, false when a walk already out was left alone.
struct WalkCase {
  int indexBefore;
  bool followBefore;
  int indexAfter;
  bool followAfter;
};
class WalkFocusTest : public TaskPickTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkFocusTest, TheWalkFocusStartsTheWalkUnlessTheDogIsOut) {
  const WalkCase k = GetParam();
  WaypointState::waypointIndex = k.indexBefore;
  WaypointState::followSecond = k.followBefore;
  PlayerPrefs::SetInt(game::TutorialStepKey, 30);  // the first stage done: the walk opens the second
  TapPick(world, WalkPickName);
  EXPECT_GE(WaypointState::waypointIndex, k.indexAfter);  // the walk may move on in the frame after
  EXPECT_EQ(WaypointState::followSecond, k.followAfter);
  // A dog pick leaves step 30 alone, but the walk pick sets it to 14.
  EXPECT_EQ(Key(game::TutorialStepKey), 14);
  EXPECT_EQ(Key(game::SelectedPetKey), TaskSceneController::kWalkSelection);
  EXPECT_TRUE(GameFlags::busy);
  EXPECT_TRUE(GameFlags::focusOpen);
  EXPECT_TRUE(game::MainGameController::itemPicked);
  EXPECT_TRUE(c->experienceBar->activeSelf());
  const bool shown[] = {false, true, true, true, true, false};
  for (int i : {0, 1, 4, 5}) EXPECT_EQ(ChildOf(*c->walkPanel, i).activeSelf(), shown[i]) << i;
  RunFor(1.05);  // the focus layout: the side panel's shop tools, the faded panel shown
  EXPECT_FALSE(ChildOf(*Scene().sidePanel, 0).activeSelf());
  EXPECT_TRUE(ChildOf(*Scene().sidePanel, 3).activeSelf());
  EXPECT_TRUE(c->mainHudGroup->activeSelf());
}

// At index 5 the dog counts as out and the walk state is kept. Index 0 starts the walk, and index
// 3 without the follow flag starts it over from 1.
INSTANTIATE_TEST_SUITE_P(States, WalkFocusTest,
                         ::testing::Values(WalkCase{5, false, 5, false}, WalkCase{0, false, 1, true},
                                           WalkCase{3, false, 1, true}));

// The counterpart of the walk focus: busy is set but focusOpen is not, and after the delay the
// side panel shows child 0 and hides child 3, the reverse of the walk layout.
TEST_F(TaskPickTest, TheGroupFocusClosesThePanelsIntoTheirFreePlayLayout) {
  TapPick(world, GroupPickName);
  EXPECT_EQ(Key(game::SelectedPetKey), TaskSceneController::kGroupSelection);
  EXPECT_TRUE(GameFlags::busy);
  EXPECT_FALSE(GameFlags::focusOpen);
  RunFor(1.05);
  EXPECT_FALSE(BoolOn(*Scene().sidePanel, game::PanelBoolC));
  EXPECT_TRUE(ChildOf(*Scene().sidePanel, 0).activeSelf());
  EXPECT_FALSE(ChildOf(*Scene().sidePanel, 3).activeSelf());
  EXPECT_EQ(c->mainHudGroup->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
}

TEST_F(TaskPickTest, TheHintsPutTheirTextsOnTheHintPointer) {
  Scene().ShowHintB();
  EXPECT_TRUE(BoolOn(*c->hintPointer, game::HintPointerBool));
  EXPECT_EQ(ChildOf(*c->hintPointer, 0).GetComponent<engine::Text>()->text, std::string(HintTextB));
  // Both hints write to child 0, so the second text has to replace the first.
  Scene().ShowHintA();
  EXPECT_EQ(ChildOf(*c->hintPointer, 0).GetComponent<engine::Text>()->text, std::string(HintTextA));
}

}  // namespace
}  // namespace tasks::testing
