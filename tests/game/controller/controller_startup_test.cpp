// The controller's Awake, Start, tick and resume handler on the small controller rig.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "game/shop/coin_shop_panel.h"
#include "platform/input/screen.h"
#include "platform/kits/kit_log.h"
#include "platform/kits/kit_switches.h"
#include "platform/loop/time.h"
#include "tests/game/controller/controller_rig_fixture.h"

namespace game {
namespace {

using engine::Animator;
using engine::LogLevel;
using engine::PlayerPrefs;
using StartupTest = testing::ControllerRig;

// The tests set the store first, then call Build, which runs Awake, then Step, which runs Start
// and the first tick. Checks placed between Build and Step thus see the work of Awake alone, and
// later ones use simulated time to pin down delayed calls. Values that a start should change are
// first set to something else, so that the change is visible. This helper reads one index of one
// array and looks at the object's own flag, not at its parents.
bool AnyActive(const Array<Ref<GameObject>>& objects, int slot) { return objects[slot]->activeSelf(); }

// --- the first run

TEST_F(StartupTest, FreshStoreTakesTheFirstRunBranch) {
  // Half speed beforehand, so that the value of 1 below proves the start restored normal time.
  engine::Time::set_timeScale(0.5f);
  Build();
  world.Step();

  EXPECT_EQ(PlayerPrefs::GetInt(LevelKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(DayCountKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(DayCountSeenKey), 1);
  // Level and days are written on a first run, while the tutorial step stays at 0 until the
  // tutorial itself stores its first step.
  EXPECT_EQ(PlayerPrefs::GetInt(TutorialStepKey), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(FreePlayModeKey), 1);
  EXPECT_TRUE(c->guestPetOn);
  EXPECT_FALSE(c->tickOn);
  EXPECT_FALSE(WaypointState::followSecond);
  EXPECT_FALSE(c->gameUi->activeSelf());  // left as the scene has it
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
  EXPECT_EQ(c->mainCamera->transform().position(), c->cameraStartPoint->transform().position());
  EXPECT_EQ(c->mainCamera->transform().rotation(), c->cameraStartPoint->transform().rotation());
  // This label shows the day count, not a pet's name: a stored day 9 gives "9" in
  // LabelsShowTheStoredRecord.
  EXPECT_EQ(TextOn(Named(PetNameLabelName)).text, "1");
  EXPECT_EQ(c->levelText->text, "1");
  EXPECT_EQ(c->level, 1);
  EXPECT_FALSE(c->messagePopup->activeSelf());  // day 1 has been seen
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(StartupTest, FirstRunSchedulesTheGuestAt1_5sAndTheLoadingToggleAt1_75s) {
  Build();
  world.Step();
  EXPECT_TRUE(c->IsInvoking("SpawnGuestPet"));
  // Each delay is bracketed by 0.01 seconds: still pending at 1.49 and done at 1.51, and likewise
  // 1.74 and 1.76 for the toggle. The guest pet therefore arrives while the overlay still covers
  // the view.
  world.RunUntil(1.49);
  EXPECT_TRUE(c->IsInvoking("SpawnGuestPet"));
  world.RunUntil(1.51);
  EXPECT_FALSE(c->IsInvoking("SpawnGuestPet"));
  EXPECT_TRUE(c->IsInvoking("ToggleLoadingPanel"));
  world.RunUntil(1.74);
  EXPECT_FALSE(AnimatorOn(c->loadingScreen).GetBool(LoadingScreenOpenBool));  // still covering
  world.RunUntil(1.76);
  EXPECT_FALSE(c->IsInvoking("ToggleLoadingPanel"));
  EXPECT_TRUE(AnimatorOn(c->loadingScreen).GetBool(LoadingScreenOpenBool));  // lifted off the view
}

TEST_F(StartupTest, FirstRunRunsNoTaskTickAndNoClockEvenWithTheTickOn) {
  PlayerPrefs::SetFloat(PlayTimeKey, 100.0f);
  Build();
  world.Step();
  // The tick needs more than its switch: with the stored step at 0 it does nothing. The 100
  // seconds restored by Awake must stay as they are after 30 frames, and no clock text may be
  // written.
  c->tickOn = true;  // the tutorial's first step has not been stored yet
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PlayTimeKey), 100.0f);
  EXPECT_DOUBLE_EQ(MainGameController::playTimeSeconds, 100.0);
  EXPECT_TRUE(MainGameController::playTimeText.empty());
}

// --- later runs: the tutorial normalisation

struct StepCase {
  int stored;
  int after;
};

// Runs the one normalisation test on the rig once for each stored step.
class StartupStepTest : public testing::ControllerRig, public ::testing::WithParamInterface<StepCase> {};

// Steps 1 to 3 become 2 and get the tutorial tap, which shows step 2's prompt and stores 3.
TEST_P(StartupStepTest, StoredStepIsNormalisedToItsStagesFirstStep) {
  PlayerPrefs::SetInt(TutorialStepKey, GetParam().stored);
  // An index other than 0, so that the reset to the first waypoint can be seen.
  WaypointState::waypointIndex = 5;
  Build();
  world.Step();

  EXPECT_EQ(PlayerPrefs::GetInt(TutorialStepKey), GetParam().after);
  EXPECT_TRUE(WaypointState::followSecond);
  EXPECT_EQ(WaypointState::waypointIndex, 0);
  EXPECT_FALSE(c->guestPetOn);
  EXPECT_TRUE(c->tickOn);
  EXPECT_TRUE(c->gameUi->activeSelf());
  EXPECT_FALSE(c->IsInvoking("SpawnGuestPet"));
  EXPECT_TRUE(c->IsInvoking("ToggleLoadingPanel"));
  // On a later run the overlay toggle is due after 1 second, not after the 1.75 seconds of a first
  // run, because no guest pet has to arrive behind it.
  world.RunUntil(1.01);
  EXPECT_FALSE(c->IsInvoking("ToggleLoadingPanel"));
}

// The cases hold both ends of the ranges: 4 to 6 end at 6, 7 to 12 fall back to 7, 14 to 20 fall
// back to 14. 13 keeps its value, as do 21 and the later steps. A step in the middle, such as 9,
// restarts its stage at 7.
INSTANTIATE_TEST_SUITE_P(Steps, StartupStepTest,
                         ::testing::Values(StepCase{1, 3}, StepCase{3, 3}, StepCase{4, 6}, StepCase{5, 6},
                                           StepCase{6, 6}, StepCase{7, 7}, StepCase{9, 7}, StepCase{12, 7},
                                           StepCase{13, 13}, StepCase{14, 14}, StepCase{18, 14},
                                           StepCase{20, 14}, StepCase{21, 21}, StepCase{25, 25},
                                           StepCase{30, 30}));

// --- every start

TEST_F(StartupTest, EveryStartClearsTheTaskModesAndSetsFreePlay) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  for (std::string_view key : {TrainingModeKey, BathingModeKey, TrackingModeKey, DragTaskModeKey})
    PlayerPrefs::SetInt(key, 1);
  // Stored as off, so that the 1 read below can only come from the start.
  PlayerPrefs::SetInt(FreePlayModeKey, 0);
  GameFlags::busy = true;
  Build();
  // Read before the first step, so the busy flag and free play are settled by Awake. The four task
  // modes are checked after the step, once Start has run.
  EXPECT_FALSE(GameFlags::busy);
  EXPECT_EQ(PlayerPrefs::GetInt(FreePlayModeKey), 1);
  world.Step();
  for (std::string_view key : {TrainingModeKey, BathingModeKey, TrackingModeKey, DragTaskModeKey})
    EXPECT_EQ(PlayerPrefs::GetInt(key), 0) << key;
  EXPECT_TRUE(c->IsInvoking("PlayRandomIdle"));
}

TEST_F(StartupTest, LabelsShowTheStoredRecord) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  PlayerPrefs::SetInt(LevelKey, 4);
  PlayerPrefs::SetInt(DayCountKey, 9);
  PlayerPrefs::SetInt(DayCountSeenKey, 9);
  PlayerPrefs::SetInt(CoinsKey, 1234);
  PlayerPrefs::SetInt(SelectedPetKey, 2);
  // Energy is kept per pet, with the slot as part of the key. The selected pet is 2, so the bar
  // must fill to this 0.4.
  PlayerPrefs::SetFloat(PetKey(EnergyKeyPrefix, 2), 0.4f);
  Build();
  world.Step();
  EXPECT_FLOAT_EQ(ImageOn(c->energyFill).fillAmount(), 0.4f);
  EXPECT_EQ(TextOn(c->coinsText).text, "1234");
  EXPECT_EQ(TextOn(Named(PetNameLabelName)).text, "9");
  EXPECT_EQ(c->levelText->text, "4");
  EXPECT_EQ(c->level, 4);
  EXPECT_EQ(PlayerPrefs::GetInt(LevelKey), 4);  // not a first run: nothing rewritten
}

TEST_F(StartupTest, NewDayIsGreetedOnceWithTheCreatedSlotsSpotsShown) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  // Day 5 against a seen day of 4 makes this a new day. Equal numbers would open no message.
  PlayerPrefs::SetInt(DayCountKey, 5);
  PlayerPrefs::SetInt(DayCountSeenKey, 4);
  StorePet(0, 0, "Luna", 0.5f, 0.5f, 0.5f);
  PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, 2), 1);  // created, not unlocked
  Build();
  world.Step();

  EXPECT_TRUE(c->messageBackdrop->activeSelf());
  EXPECT_TRUE(c->messagePopup->activeSelf());
  EXPECT_TRUE(AnimatorOn(c->messagePopup).GetBool(MainPopupOpenBool));
  EXPECT_EQ(TextOn(ChildOf(c->messagePopup, 0)).text,
            std::string(DayMessagePrefix) + "5" + std::string(DayMessageSuffix));
  const std::vector<std::string> info = world.log().Messages(LogLevel::Info);
  ASSERT_GE(info.size(), 2u);
  // The first two info lines are the day count and the seen day as they were before the greeting,
  // which then stores 5 as seen.
  EXPECT_EQ(info[0], "5");
  EXPECT_EQ(info[1], "4");
  EXPECT_EQ(world.log().Count(LogLevel::Info, NewDayLogText), 2u);
  // Slot 0 holds a stored pet and slot 2 only the mark for one. Both count as created, so children
  // 3 to 5 of each are shown, while slot 1 keeps them hidden.
  for (int slot : {0, 2})
    for (int spot = 3; spot <= 5; ++spot)
      EXPECT_TRUE(ChildOf(c->petSlots[slot], spot).activeSelf()) << slot << " " << spot;
  EXPECT_FALSE(ChildOf(c->petSlots[1], 3).activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(DayCountSeenKey), 5);

  c->messagePopup->SetActive(false);
  // A second Start finds 5 equal to 5, so the popup stays hidden and the log count does not grow.
  c->Start();
  EXPECT_FALSE(c->messagePopup->activeSelf());
  EXPECT_EQ(world.log().Count(LogLevel::Info, NewDayLogText), 2u);
}

// --- the pet restore

TEST_F(StartupTest, ACreatedPetRestoresTheOwnedPetsTwoSecondsLater) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  // The second argument is the prefab index: 1 comes back as the Kitten and 0 as the Puppy.
  StorePet(0, 1, "Max", 0.3f, 0.4f, 0.5f);
  StorePet(3, 0, "Bella", 0.6f, 0.7f, 0.8f);
  Build();
  world.Step();
  EXPECT_TRUE(c->IsInvoking("SpawnOwnedPets"));
  // After the first step the restore is only scheduled. The pets appear just after the two-second
  // mark.
  EXPECT_FALSE(c->pets[0]);
  world.RunUntil(2.01);
  ASSERT_TRUE(c->pets[0]);
  ASSERT_TRUE(c->pets[3]);
  EXPECT_EQ(c->pets[0]->name, "Kitten");
  EXPECT_EQ(c->pets[3]->name, "Puppy");
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(StartupTest, AnUnlockedEmptySlotGetsANewPetAtOnceAvoidingItsStoredPrefab) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  // Unlocked but without the mark of a created pet: this is the one case here in which the start
  // makes a new pet at once.
  PlayerPrefs::SetInt(PetKey(PetFlagKeyPrefix, 0), 1);
  PlayerPrefs::SetInt(PetKey(PetCounterKeyPrefix, 0), 1);
  Build();
  world.Step();
  // The stored index 1 is kept as the last prefab used, so the new pet has to take another. It
  // becomes 0, and the slot is marked as created.
  EXPECT_EQ(c->lastPrefabIndex, 1);
  ASSERT_TRUE(c->pets[0]);
  EXPECT_EQ(PlayerPrefs::GetInt(PetKey(PetCounterKeyPrefix, 0)), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PetKey(CollectibleFoundKeyPrefix, 0)), 1);
  // With the slot filled at once, no delayed restore is scheduled.
  EXPECT_FALSE(c->IsInvoking("SpawnOwnedPets"));
}

// A slot that holds a pet is unlocked whatever its flag holds: its pet is restored.
TEST_F(StartupTest, RestoreReadsASlotThatHoldsAPetAsUnlocked) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, 0), 1);  // created, its flag not set
  PlayerPrefs::SetInt(PetKey(PetFlagKeyPrefix, 1), 1);           // unlocked, empty: not filled now
  Build();
  world.Step();
  EXPECT_TRUE(c->IsInvoking("SpawnOwnedPets"));
  world.RunUntil(2.1);
  EXPECT_TRUE(c->pets[0]);
  // As long as another slot holds a pet, the start restores and does not fill the unlocked empty
  // slot. The restore also leaves slot 0's unlock flag at 0.
  EXPECT_FALSE(c->pets[1]);
  EXPECT_EQ(PlayerPrefs::GetInt(PetKey(PetFlagKeyPrefix, 0)), 0);
}

// A stored step below 0 is read as not begun where no pet is kept: the first run's guest pet is
// on its way; where one is kept, as the tutorial done: the pets are restored, none replaced.
TEST_F(StartupTest, ANegativeStoredStepStartsTheFirstRun) {
  PlayerPrefs::SetInt(TutorialStepKey, -1);
  Build();
  world.Step();
  EXPECT_TRUE(c->IsInvoking("SpawnGuestPet"));
  EXPECT_TRUE(c->guestPetOn);
  // The negative step is treated as 0 but not corrected in the store, and the warning about it
  // appears once.
  EXPECT_EQ(PlayerPrefs::GetInt(TutorialStepKey), -1);
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "'TutorialStep' holds -1"), 1u);
}

TEST_F(StartupTest, ANegativeStoredStepWithAPetRestoresIt) {
  PlayerPrefs::SetInt(TutorialStepKey, -1);
  StorePet(0, 1, "Max", 0.3f, 0.4f, 0.5f);
  Build();
  world.Step();
  EXPECT_FALSE(c->guestPetOn);
  // The kept pet decides how -1 is read: here the restore is scheduled and no guest pet comes,
  // while the same step without a pet starts a first run.
  EXPECT_TRUE(c->IsInvoking("SpawnOwnedPets"));
  world.RunUntil(2.01);
  ASSERT_TRUE(c->pets[0]);
  EXPECT_EQ(PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, 0)), "Max");
  EXPECT_EQ(PlayerPrefs::GetInt(TutorialStepKey), -1);
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "'TutorialStep' holds -1"), 1u);
}

TEST_F(StartupTest, NoRestoreBeforeThePetIsIntroduced) {
  // A stored step of exactly 0 counts as a first run even with a pet in the store, unlike -1 with
  // a pet. Neither the restore nor the filling of unlocked slot 1 takes place.
  StorePet(0, 0, "Max", 0.3f, 0.4f, 0.5f);
  PlayerPrefs::SetInt(PetKey(PetFlagKeyPrefix, 1), 1);
  Build();  // step 0: the first run
  world.Step();
  EXPECT_FALSE(c->IsInvoking("SpawnOwnedPets"));
  EXPECT_FALSE(c->pets[1]);
}

// --- sound and stage switches

struct SoundCase {
  int soundOn;
  int musicMuted;
  bool clickMuted;
  bool musicIsMuted;
};

class StartupSoundTest : public testing::ControllerRig, public ::testing::WithParamInterface<SoundCase> {};

// The sources start muted and playing loud in turn, so "unchanged" is visible for other values.
TEST_P(StartupSoundTest, SwitchesMuteTheClickAndTheMusic) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  PlayerPrefs::SetInt(SoundOnKey, GetParam().soundOn);
  PlayerPrefs::SetInt(MusicMutedKey, GetParam().musicMuted);
  Build();
  // Set after Build and before the first step, so the switches are applied by Start on top of
  // these values.
  c->buttonSound->GetComponent<engine::AudioSource>()->mute = true;
  c->mainCamera->GetComponent<engine::AudioSource>()->mute = false;
  world.Step();
  EXPECT_EQ(c->buttonSound->GetComponent<engine::AudioSource>()->mute, GetParam().clickMuted);
  EXPECT_EQ(c->mainCamera->GetComponent<engine::AudioSource>()->mute, GetParam().musicIsMuted);
}

// The switches have opposite senses: a sound value of 1 unmutes the click, while a music value of
// 1 mutes the music. Other numbers, here 2, -1 and 7, leave each source as the test set it.
INSTANTIATE_TEST_SUITE_P(Switches, StartupSoundTest,
                         ::testing::Values(SoundCase{0, 0, true, false}, SoundCase{1, 1, false, true},
                                           SoundCase{2, 2, true, false}, SoundCase{-1, 7, true, false}));

TEST_F(StartupTest, StoredStageShowsItsObjectsAndHidesTheSecondSet) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  PlayerPrefs::SetInt(CurrentStageKey, 2);
  Build();
  world.Step();
  const StageMenu& menu = *c->stageMenu->GetComponent<StageMenu>();
  // Stages count from 1 and the arrays from 0, so stage 2 turns on index 1 and turns off the other
  // two.
  EXPECT_FALSE(menu.stageObjectsA[0]->activeSelf());
  EXPECT_TRUE(menu.stageObjectsA[1]->activeSelf());
  EXPECT_FALSE(menu.stageObjectsA[2]->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(menu.stageObjectsB[i]->activeSelf()) << i;
  EXPECT_TRUE(c->IsInvoking("PlayRandomIdle"));
}

// Runs the test on the rig with stage numbers that have no object set.
class StartupOtherStageTest : public testing::ControllerRig, public ::testing::WithParamInterface<int> {};

TEST_P(StartupOtherStageTest, StagesOutsideOneToThreeSwitchNothing) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  PlayerPrefs::SetInt(CurrentStageKey, GetParam());
  Build({.stageMenuComponent = false});  // not even looked for
  world.Step();
  // Without the component, any attempt to switch a stage would log an error and stop Start before
  // the idles are scheduled. No error and a pending idle show that the lookup was skipped.
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
  EXPECT_TRUE(c->IsInvoking("PlayRandomIdle"));
}

INSTANTIATE_TEST_SUITE_P(Stages, StartupOtherStageTest, ::testing::Values(0, 4, -1));

// A stage object set needs the stage menu's component: without it Start ends at that step.
TEST_F(StartupTest, AStageWithoutTheStageMenuComponentEndsStartBeforeTheIdles) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  PlayerPrefs::SetInt(CurrentStageKey, 1);
  Build({.stageMenuComponent = false});
  world.Step();
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, "StageMenu"));
  // Start does its work in sequence and stops at the failing step: the task modes are already
  // cleared, but the idles, which come later, are never scheduled.
  EXPECT_EQ(PlayerPrefs::GetInt(TrainingModeKey), 0);  // the steps before it are done
  EXPECT_FALSE(c->IsInvoking("PlayRandomIdle"));
}

// --- Awake

TEST_F(StartupTest, AwakeWithoutTheAdManagerLogsAnErrorAndStillRestoresTheClock) {
  // With ads kept, Awake looks for the ad manager, and the world built below has none.
  engine::KitSwitches::Current().adsRemoved = false;
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  PlayerPrefs::SetFloat(PlayTimeKey, 5000.0f);
  GameFlags::busy = true;
  world.Build([&] {
    c = &world.Create(std::string(MainControllerObjectName)).AddComponent<MainGameController>();
    // A disabled component still gets its Awake but not its Start or ticks, so only the work of
    // Awake is measured in this nearly empty world.
    c->set_enabled(false);
  });
  // The missing manager is reported once and does not end Awake: the busy flag, free play and the
  // 5000 seconds are all handled in spite of it.
  EXPECT_EQ(world.log().Count(LogLevel::Error, AdManagerObjectName), 1u);
  EXPECT_FALSE(GameFlags::busy);
  EXPECT_EQ(PlayerPrefs::GetInt(FreePlayModeKey), 1);
  EXPECT_DOUBLE_EQ(MainGameController::playTimeSeconds, 5000.0);
}

TEST_F(StartupTest, AwakeRequestsOneInterstitialUnlessAdsAreRemoved) {
  engine::KitSwitches::Current().adsRemoved = false;
  Build({.adManager = true});
  // Counts the logged kit calls that begin with the interstitial load. Each match adds 1.
  const auto loads = [] {
    int n = 0;
    for (const std::string& call : engine::KitLog::Calls()) n += call.starts_with("Interstitial.Load");
    return n;
  };
  EXPECT_EQ(loads(), 1);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(StartupTest, AwakeWithAdsRemovedLooksForNoManager) {
  engine::KitSwitches::Current().adsRemoved = true;
  // There is no manager in this world either, so a lookup would log an error. No step follows,
  // which keeps Start and its needs out of the picture.
  world.Build(
      [&] { c = &world.Create(std::string(MainControllerObjectName)).AddComponent<MainGameController>(); });
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

// Runs the slot test on the rig with owned counts that unlock nothing beyond slot 0.
class StartupOwnedTest : public testing::ControllerRig, public ::testing::WithParamInterface<int> {};

TEST_P(StartupOwnedTest, AwakeLeavesSlotsHiddenForOneOrNoOwnedPet) {
  PlayerPrefs::SetInt(PetsOwnedKey, GetParam());
  Build();
  // Slot 0 is visible without any purchase, so owned counts of 0 and 1 give the same picture.
  for (int slot = 1; slot < kPetSlots; ++slot) EXPECT_FALSE(AnyActive(c->petSlots, slot)) << slot;
  EXPECT_TRUE(AnyActive(c->petSlots, 0));
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Owned, StartupOwnedTest, ::testing::Values(0, 1));

// Owned slots above 0 are shown and their offers on the coin shop panel hidden; the others stay.
TEST_F(StartupTest, AwakeShowsTheOwnedSlotsAndHidesTheirShopOffers) {
  // Three owned pets mean slots 0 to 2, so index 3 is the first that must stay hidden.
  PlayerPrefs::SetInt(PetsOwnedKey, 3);
  PlayerPrefs::SetFloat(PlayTimeKey, 42.0f);
  Build();
  for (const auto* objects :
       {&c->petSlots, &c->slotObjectsA, &c->slotObjectsB, &c->slotObjectsC, &c->slotObjectsD}) {
    EXPECT_TRUE(AnyActive(*objects, 1));
    EXPECT_TRUE(AnyActive(*objects, 2));
    EXPECT_FALSE(AnyActive(*objects, 3));
  }
  const auto& offers = c->petShopPanel->GetComponent<CoinShopPanel>()->shopItems;
  // The offers mirror the slots, except for slot 0, whose offer is left on. With three owned, only
  // 1 and 2 are hidden.
  for (int slot = 0; slot < kPetSlots; ++slot)
    EXPECT_EQ(offers[slot]->activeSelf(), slot == 0 || slot > 2) << slot;
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
  EXPECT_DOUBLE_EQ(MainGameController::playTimeSeconds, 42.0);
}

// --- the tick

TEST_F(StartupTest, RouteWalkRunsOnlyForRouteIndexesZeroToNine) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  Build();
  world.Step();
  GameObject& pet = world.Create("Walker");
  c->pets[0] = pet;
  c->routeWalkOn = true;
  // One step outside each end of the range 0 to 9. The walker is a bare object, so surviving three
  // frames without an error shows that the walk was not run on it.
  for (int route : {-1, 10}) {
    c->routeIndex = route;
    world.StepFrames(3);
  }
  EXPECT_TRUE(c->pets[0]);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
  c->routeIndex = 0;  // the day walk of a pet whose route is not done: it goes at once
  world.StepFrames(2);
  EXPECT_FALSE(c->pets[0]);
}

TEST_F(StartupTest, LaterRunTickAdvancesThePlayTimeClock) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  PlayerPrefs::SetFloat(PlayTimeKey, 10.0f);
  Build();
  world.Step();
  world.StepFrames(60);
  // Sixty frames are about one second. The first step already ticked once, so the value lies a
  // frame above 11, which the tolerance allows for.
  EXPECT_NEAR(PlayerPrefs::GetFloat(PlayTimeKey), 11.0f, 0.05f);
  EXPECT_FALSE(MainGameController::playTimeText.empty());
}

TEST_F(StartupTest, PlayTimeTextFollowsTheClockAcrossSecondsAndOutsideChanges) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  // 3598.5 seconds are 59 minutes and 58.5 seconds, and the text drops the fraction. Starting at
  // the half second keeps the checks well away from a change of second.
  PlayerPrefs::SetFloat(PlayTimeKey, 3598.5f);
  Build();
  world.Step();
  EXPECT_EQ(MainGameController::playTimeText, "00:59:58");
  world.StepFrames(60);
  EXPECT_EQ(MainGameController::playTimeText, "00:59:59");
  // The second has not changed at the next tick, yet the text must be written again. Rebuilding it
  // only when the second changes would leave this value standing.
  MainGameController::playTimeText = "changed";
  world.Step();
  EXPECT_EQ(MainGameController::playTimeText, "00:59:59");
  world.StepFrames(60);
  // The clock now stands near 3600.5 seconds, which carries into the hour field.
  EXPECT_EQ(MainGameController::playTimeText, "01:00:00");
  MainGameController::ResetStatics();  // the clock starts again at 0
  // One tick adds less than a second to the zeroed clock, and the text cleared by the reset is
  // written again.
  world.Step();
  EXPECT_EQ(MainGameController::playTimeText, "00:00:00");
}

// A play time as found in the store and the clock value expected after Awake.
struct StoredPlayTime {
  float stored;
  double restored;
};

class PlayTimeRestoreTest : public testing::ControllerRig,
                            public ::testing::WithParamInterface<StoredPlayTime> {};

TEST_P(PlayTimeRestoreTest, AStoredClockThatIsNoTimeRestartsAndAHugeOneStillTicks) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  PlayerPrefs::SetFloat(PlayTimeKey, GetParam().stored);
  // Emptied first, so that text found later must have been written by a tick.
  MainGameController::playTimeText.clear();
  Build();
  EXPECT_NEAR(MainGameController::playTimeSeconds, GetParam().restored, 1.0);
  world.StepFrames(2);
  EXPECT_FALSE(MainGameController::playTimeText.empty());
  EXPECT_TRUE(std::isfinite(PlayerPrefs::GetFloat(PlayTimeKey)));
}

// Infinity, NaN and negative values restart at 0. 1e30 is a valid time and is kept, although it is
// beyond the range of 64-bit integers and a frame added to it is lost in rounding. The tick must
// still produce text and store a finite value.
INSTANTIATE_TEST_SUITE_P(Values, PlayTimeRestoreTest,
                         ::testing::Values(StoredPlayTime{std::numeric_limits<float>::infinity(), 0.0},
                                           StoredPlayTime{std::numeric_limits<float>::quiet_NaN(), 0.0},
                                           StoredPlayTime{-5.0f, 0.0},
                                           StoredPlayTime{1e30f, static_cast<double>(1e30f)}));

TEST_F(StartupTest, TickWithTheGateClearRunsNoClock) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  PlayerPrefs::SetFloat(PlayTimeKey, 10.0f);
  Build();
  world.Step();
  c->tickOn = false;
  world.StepFrames(30);
  // The first step ran one tick before the gate was closed, so exactly one frame was added. The 30
  // frames after it add nothing.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PlayTimeKey), 10.0f + engine::testing::kFrame);
}

// --- resume from the menu

TEST_F(StartupTest, ResumeBeforeTheTutorialOnlyClearsTheFlagAndRestoresTime) {
  Build();
  world.Step();
  // All three values start opposite to what the resume should leave, so each check below proves a
  // write.
  MainGameController::interstitialDone = true;
  WaypointState::followSecond = true;
  engine::Time::set_timeScale(0.0f);
  c->ResumeFromMenu();
  EXPECT_FALSE(MainGameController::interstitialDone);
  EXPECT_FALSE(WaypointState::followSecond);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // The menu's animator uses the same name for its bool as the store uses for free play. Before
  // the tutorial it must stay false, so the bars do not slide in.
  EXPECT_FALSE(AnimatorOn(Ref<GameObject>(Named(MenuSceneName))).GetBool(FreePlayModeKey));
}

TEST_F(StartupTest, ResumeDuringTheGameSlidesTheBarsIn) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  Build();
  world.Step();
  MainGameController::interstitialDone = true;
  // The follow flag starts clear here because a resume past the tutorial has to set it, the
  // reverse of the case above.
  WaypointState::followSecond = false;
  engine::Time::set_timeScale(0.0f);
  c->ResumeFromMenu();
  EXPECT_FALSE(MainGameController::interstitialDone);
  EXPECT_TRUE(WaypointState::followSecond);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(AnimatorOn(Ref<GameObject>(Named(MenuSceneName))).GetBool(FreePlayModeKey));
  EXPECT_TRUE(AnimatorOn(Ref<GameObject>(Named(ButtonBarObjectName))).GetBool(PanelBoolB));
  EXPECT_TRUE(AnimatorOn(Ref<GameObject>(Named(SharedObjectNameB))).GetBool(PanelBoolA));
}

// --- the loading toggle

// The overlay's controller follows the bool, so toggle after toggle it lifts and covers in turn.
TEST_F(StartupTest, TheLoadingToggleAlternatesAsTheOverlayFollowsItsBool) {
  Build();
  Animator& animator = AnimatorOn(c->loadingScreen);
  EXPECT_EQ(animator.currentStateName(), LoadingStateA);  // every scene starts covered
  for (const bool lifted : {true, false, true, false}) {
    SCOPED_TRACE(lifted ? "lift" : "cover");
    c->ToggleLoadingPanel();
    EXPECT_EQ(animator.GetBool(LoadingScreenOpenBool), lifted);
    // RunUntil takes a point in time, not a duration, so the second is added to the current time.
    // It lets the overlay finish its transition before the next toggle.
    world.RunUntil(static_cast<double>(engine::Time::time()) + 1.0);
    EXPECT_EQ(animator.currentStateName(), lifted ? LoadingStateB : LoadingStateA);
  }
}

// --- statics and names

TEST_F(StartupTest, ResetStaticsRestoresTheStartValues) {
  MainGameController::petShopSelection = 7;
  MainGameController::interstitialDone = true;
  MainGameController::playTimeSeconds = 3.0;
  MainGameController::playTimeText = "00:00:03";
  MainGameController::itemPicked = true;
  MainGameController::ResetStatics();
  // The shop selection goes back to 1, not 0, because selections count from 1.
  EXPECT_EQ(MainGameController::petShopSelection, 1);
  EXPECT_FALSE(MainGameController::interstitialDone);
  EXPECT_EQ(MainGameController::playTimeSeconds, 0.0);
  EXPECT_TRUE(MainGameController::playTimeText.empty());
  EXPECT_FALSE(MainGameController::itemPicked);
}

TEST(ControllerConstruction, DefaultsAreTheDeclaredOnes) {
  engine::testing::HeadlessWorld world;
  // Adding the component runs Awake, and with ads removed it does not look for a manager that this
  // bare world lacks.
  engine::KitSwitches::Current().adsRemoved = true;
  auto& c = world.Create("c").AddComponent<MainGameController>();
  EXPECT_EQ(c.pets.Length(), kPetSlots);
  EXPECT_EQ(c.placedItemsA.Length(), 10);
  EXPECT_EQ(c.placedItemsC.Length(), 10);
  EXPECT_EQ(c.taskAverages.Length(), 10);
  EXPECT_EQ(c.petNames.ToVector(),
            (std::vector<std::string>{std::string(PetName1), std::string(PetName2), std::string(PetName3),
                                      std::string(PetName4), std::string(PetName5), std::string(PetName6),
                                      std::string(PetName7)}));
  EXPECT_EQ(c.idleStates.ToVector(),
            (std::vector<std::string>{std::string(IdleStateSuffix), std::string(StateSuffixB),
                                      std::string(StateSuffixC), std::string(StateSuffixA),
                                      std::string(StateSuffixD), std::string(StateSuffixE)}));
  // -1 lies outside the routes 0 to 9, so no route can be walked until one is chosen.
  EXPECT_EQ(c.routeIndex, -1);
  EXPECT_EQ(c.cameraOffset, (engine::Vector3{0, 0, -5}));
  // These gates start open and are expected to be true before any task has run, unlike an ordinary
  // flag that begins as false.
  EXPECT_TRUE(c.itemTaskReadyA && c.walkStopReady && c.routeAFinishReady && c.routeBFinishReady);
  EXPECT_TRUE(c.taskHintLocked);
  EXPECT_TRUE(c.bathStepA);
}

}  // namespace
}  // namespace game
