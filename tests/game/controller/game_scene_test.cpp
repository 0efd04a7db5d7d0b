// The real game scene, loaded on a fresh store as a first run: what the start-up does with it,
// the guest pet's arrival, the loading toggle, and the scene's wiring (every controller reference
// set, every button's method callable by name).
#include "scenes/game/game_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/rewarded_ad_manager.h"
#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "game/stage/stage_menu.h"
#include "platform/kits/kit_log.h"
#include "platform/object/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::PlayerPrefs;

// Loads the real game scene into a headless world, runs simulated time, and reads the outcome back
// through PlayerPrefs, the controller's public fields and the logs. A test that needs stored state
// writes it before Load(), because the scene's start-up reads it. RunUntil takes a time on the
// world's clock, not a length, so successive calls in one test must go upwards.
class GameSceneTest : public ::testing::Test {
 protected:
  GameSceneTest() {
    // The world member is built before this body runs, and no scene is loaded yet, so the scene's
    // start-up finds the statics already reset.
    ResetSharedState();
    MainGameController::ResetStatics();
    RewardedAdManager::ResetStatics();
    StageMenu::ResetStatics();
    // LoadScene is given just a name, so the scenes have to be registered before Load().
    scenes::RegisterScenes();
  }
  ~GameSceneTest() override {
    // This body runs before the world member is destroyed, so the statics are cleared while the
    // scene's objects still exist.
    MainGameController::ResetStatics();
    RewardedAdManager::ResetStatics();
  }

  MainGameController& Load() {
    // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value, which a function
    // returning a reference cannot do.
    EXPECT_TRUE(world.LoadScene(std::string(GameSceneName)));
    return Controller();
  }
  // Looks the controller up afresh by object name at every call, so after a reload it gives the
  // new scene's controller, not the one Load() returned earlier.
  static MainGameController& Controller() {
    return *GameObject::Find(MainControllerObjectName)->GetComponent<MainGameController>();
  }

  // Errors and warnings the run has logged, for a readable failure.
  std::vector<std::string> Problems() {
    // Errors come first and warnings after them, so the order is not the logged one. Tests compare
    // the result with an empty vector, which makes gtest print the offending lines.
    std::vector<std::string> lines = world.log().Messages(LogLevel::Error);
    for (std::string& w : world.log().Messages(LogLevel::Warning)) lines.push_back(std::move(w));
    return lines;
  }

  engine::testing::HeadlessWorld world;
};

TEST_F(GameSceneTest, FirstRunWritesTheFirstRunRecordAndRunsNoTaskTick) {
  MainGameController& c = Load();
  // Far enough past the arrival at 1.5 s that both the start-up's writes and the guest pet's are
  // in the store.
  world.RunUntil(5.0);

  EXPECT_EQ(PlayerPrefs::GetInt(LevelKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(DayCountKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(DayCountSeenKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(FreePlayModeKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(TutorialStepKey), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey(PlayTimeKey));  // the clock runs only with the task tick
  EXPECT_TRUE(c.guestPetOn);
  EXPECT_FALSE(c.tickOn);
  // The first found item starts inside its unlock trigger, so the guest pet comes at 1.5 s.
  EXPECT_EQ(PlayerPrefs::GetInt(FoundItemKey(1)), 1);
  ASSERT_TRUE(c.pets[0]);
  EXPECT_EQ(PlayerPrefs::GetInt(PetKey(CollectibleFoundKeyPrefix, 0)), 1);
  EXPECT_FALSE(PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, 0)).empty());
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PetKey(FoodKeyPrefix, 0)), 0.75f);
  EXPECT_EQ(c.guestPetState, 1.0f);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(GameSceneTest, FirstRunLiftsTheLoadingOverlayAt1_75s) {
  MainGameController& c = Load();
  engine::Animator& overlay = *c.loadingScreen->GetComponent<engine::Animator>();
  // The two samples lie 10 ms either side of 1.75 s: the bool must still be false at 1.74 and true
  // by 1.76.
  world.RunUntil(1.74);
  EXPECT_FALSE(overlay.GetBool(LoadingScreenOpenBool));
  EXPECT_EQ(overlay.currentStateName(), LoadingStateA);  // covering the view since the load
  world.RunUntil(1.76);
  EXPECT_TRUE(overlay.GetBool(LoadingScreenOpenBool));
  // Setting the bool does not change the state name at once; the animator gets until 2.5 s to make
  // the transition.
  world.RunUntil(2.5);
  EXPECT_EQ(overlay.currentStateName(), LoadingStateB);
}

TEST_F(GameSceneTest, TheGuestPetArrivesAt1_5sAndWalksInWithItsCompanion) {
  // Written before the load, so the start-up already sees item 1 as found; in the first-run test
  // the run itself writes this key.
  PlayerPrefs::SetInt(FoundItemKey(1), 1);
  MainGameController& c = Load();
  // Empty at 1.49 s and filled by 1.52 s, which pins the arrival to a 30 ms window.
  world.RunUntil(1.49);
  EXPECT_FALSE(c.pets[0]);
  world.RunUntil(1.52);
  // ASSERT, because both objects are dereferenced below.
  ASSERT_TRUE(c.pets[0]);
  ASSERT_TRUE(c.guestCompanion);

  // Slot 0 holds a created pet with the values the arrival wrote.
  EXPECT_EQ(PlayerPrefs::GetInt(PetKey(PetFlagKeyPrefix, 0)), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PetKey(CollectibleFoundKeyPrefix, 0)), 1);
  // The stored number is the index of the chosen prefab, so it is range-checked before it indexes
  // petPrefabs. The pet must then bear exactly that prefab's name, with nothing appended for being
  // a copy.
  const int prefab = PlayerPrefs::GetInt(PetKey(PetCounterKeyPrefix, 0));
  ASSERT_GE(prefab, 0);
  ASSERT_LT(prefab, c.petPrefabs.Length());
  EXPECT_EQ(c.pets[0]->name, c.petPrefabs[prefab].name);
  const std::string name = PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, 0));
  // Which name the pet gets is not fixed here: whatever was stored has to be one of the
  // controller's petNames.
  const std::vector<std::string> names = c.petNames.ToVector();
  EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  // 0.75 and 1.0 are exact in binary floating point, so plain equality is enough.
  EXPECT_EQ(PlayerPrefs::GetFloat(PetKey(FoodKeyPrefix, 0)), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetFloat(PetKey(TrainingKeyPrefix, 0)), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat(PetKey(BathingKeyPrefix, 0)), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat(PetKey(EnergyKeyPrefix, 0)), 1.0f);

  // It walks to the arrival point; once there the hint names it.
  EXPECT_FALSE(c.hintPointer->activeSelf());
  // Leaves about 6.5 s after the arrival for the walk.
  world.RunUntil(8.0);
  // The arrival point is found by position, as child 1 of guestPetRoot, so reordering those
  // children breaks the test. Being within one unit of it counts as arrived.
  const engine::Vector3 arrival = c.guestPetRoot->transform().GetChild(1).position();
  EXPECT_LT(engine::Vector3::Distance(c.pets[0]->transform().position(), arrival), 1.0f);
  EXPECT_TRUE(c.hintPointer->activeSelf());
  EXPECT_TRUE(c.hintPointer->GetComponent<engine::Animator>()->GetBool(HintPointerBool));
  EXPECT_EQ(c.hintPointer->transform().GetChild(0).gameObject().GetComponent<engine::Text>()->text,
            std::string(GuestArrivalHintPrefix) + name);
  EXPECT_TRUE(c.guestCompanion->GetComponent<engine::Animator>()->GetBool(CompanionIdleBool));
  EXPECT_EQ(c.guestPetState, 1.0f);
  EXPECT_FALSE(PlayerPrefs::HasKey(PlayTimeKey));
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(GameSceneTest, StartRequestsOneInterstitialFromTheScenesAdManager) {
  Load();
  // Start runs with the first step, so nothing has been requested before it.
  world.Step();
  int loads = 0;
  // Adds 0 or 1 per logged call; matching by prefix lets any text follow the call's name.
  for (const std::string& call : engine::KitLog::Calls()) loads += call.starts_with("Interstitial.Load");
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(RewardedAdManager::Instance());
}

// A reload brings a second manager copy, which goes at once; the first keeps serving.
TEST_F(GameSceneTest, ReloadKeepsOneAdManagerAndStartsAgain) {
  MainGameController& first = Load();
  world.Step();
  // Held across the reload, so the later comparison shows that the surviving manager is this one
  // and not its replacement.
  const engine::Ref<RewardedAdManager> manager = RewardedAdManager::Instance();
  // `first` belongs to the scene being replaced, so nothing after the steps may use it;
  // Controller() finds its successor.
  first.ReloadGameScene();
  world.StepFrames(2);
  EXPECT_EQ(engine::Object::FindObjectsOfType<RewardedAdManager>().size(), 1u);
  EXPECT_EQ(RewardedAdManager::Instance(), manager);
  EXPECT_EQ(engine::Object::FindObjectsOfType<MainGameController>().size(), 1u);
  EXPECT_TRUE(Controller().guestPetOn);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// A later run: the tutorial begun, the interface shown, the clock and the idles running.
TEST_F(GameSceneTest, LaterRunShowsTheInterfaceAndRunsTheClock) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  PlayerPrefs::SetInt(LevelKey, 2);
  // The day count is ahead of the last day seen, 3 against 2, which is what brings up the
  // greeting; afterwards the seen day has caught up to 3.
  PlayerPrefs::SetInt(DayCountKey, 3);
  PlayerPrefs::SetInt(DayCountSeenKey, 2);
  for (std::string_view prefix : {PetFlagKeyPrefix, CollectibleFoundKeyPrefix})
    PlayerPrefs::SetInt(PetKey(prefix, 0), 1);
  PlayerPrefs::SetString(PetKey(PetNameKeyPrefix, 0), "Luna");
  MainGameController& c = Load();
  world.RunUntil(4.5);
  EXPECT_TRUE(c.gameUi->activeSelf());
  EXPECT_TRUE(c.messagePopup->activeSelf());  // day 3 greeted
  EXPECT_EQ(PlayerPrefs::GetInt(DayCountSeenKey), 3);
  ASSERT_TRUE(c.pets[0]);
  // The store held no play time, so the clock counts from 0 and reads about 4.5 after 4.5 s; the
  // tolerance absorbs the frame steps.
  EXPECT_NEAR(PlayerPrefs::GetFloat(PlayTimeKey), 4.5f, 0.05f);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The stage menu's object carries no StageMenu yet: a stored stage ends Start at its stage step,
// after the steps before it and before the idles.
TEST_F(GameSceneTest, AStoredStageShowsItsStageObjects) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  PlayerPrefs::SetInt(CurrentStageKey, 2);
  MainGameController& c = Load();
  world.Step();
  const auto& menu = *c.stageMenu->GetComponent<game::StageMenu>();
  for (int i = 0; i < 3; ++i) {
    // Stages are stored from 1 while the array counts from 0: stored stage 2 shows
    // stageObjectsA[1] and leaves [0] and [2] hidden.
    EXPECT_EQ(menu.stageObjectsA[i]->activeSelf(), i == 1) << i;
    EXPECT_FALSE(menu.stageObjectsB[i]->activeSelf()) << i;
  }
  EXPECT_TRUE(c.IsInvoking("PlayRandomIdle")) << "Start ran to its end";
}

TEST_F(GameSceneTest, EveryButtonCallsAMethodItsTargetHas) {
  Load();
  int wired = 0;
  std::vector<engine::Ref<engine::Button>> buttons;  // inactive ones too
  for (GameObject* object : world.engine().GameObjects())
    if (object)
      for (const auto& b : object->GetComponents<engine::Button>()) buttons.push_back(b);
  for (const auto& button : buttons) {
    for (int i = 0; i < button->onClick.GetPersistentEventCount(); ++i) {
      const engine::Ref<engine::Component> target = button->onClick.GetPersistentTarget(i);
      // ASSERT, because the target is dereferenced on the next line.
      ASSERT_TRUE(target) << button->name();
      EXPECT_NE(target->Methods().Find(button->onClick.GetPersistentMethodName(i)), nullptr)
          << button->name() << " -> " << button->onClick.GetPersistentMethodName(i);
      ++wired;
    }
  }
  // Keeps the test from passing on nothing: without wired buttons the loops above would check
  // nothing. It counts wired calls, not buttons, so a button with two calls adds 2.
  EXPECT_GE(wired, 10);
}

TEST_F(GameSceneTest, EveryControllerReferenceIsSet) {
  const MainGameController& c = Load();
  std::vector<std::string> missing;
  // Gathers the names of unset fields instead of stopping at the first, so one run reports all of
  // them.
  const auto check = [&](const char* field, bool set) {
    if (!set) missing.emplace_back(field);
  };
// #field turns the member's name into the text that is reported, so the list follows a rename by
// itself.
#define REF(field) check(#field, static_cast<bool>(c.field))
// Passes when the length matches exactly and every element is set; 12 set cameraTargets against an
// expected 13 would still report "cameraTargets". The do-while makes the macro a single statement
// that takes a semicolon.
#define ARRAY(field, length)                                         \
  do {                                                               \
    bool all = c.field.Length() == (length);                         \
    for (const auto& e : c.field) all = all && static_cast<bool>(e); \
    check(#field, all);                                              \
  } while (false)
  REF(cameraStartPoint);
  REF(mainCamera);
  REF(trainingCamera);
  REF(trackingCamera);
  REF(bathCameraPoint);
  REF(trainingWaypointsRoot);
  REF(trainingHurdlesRoot);
  ARRAY(cameraTargets, 13);
  // Compared with its own length, so this checks the elements alone and an empty array would pass;
  // the next check supplies the minimum of two.
  ARRAY(petPrefabs, c.petPrefabs.Length());
  check("petPrefabs (two or more)", c.petPrefabs.Length() >= 2);
  ARRAY(petSpawnPoints, kPetSlots);
  REF(loadingScreen);
  REF(bathingSpawnPoint);
  ARRAY(taskButtons, 2);
  REF(buttonSound);
  REF(energyBar);
  REF(energyFill);
  REF(experienceBar);
  REF(experienceFill);
  REF(totalTasksBar);
  REF(tasksBar);
  REF(foodBar);
  REF(trainingBar);
  REF(bathingBar);
  REF(entertainmentBar);
  REF(searchingBar);
  REF(coinsText);
  REF(statisticsPanel);
  REF(petsParent);
  REF(bathItemsPanel);
  REF(taskPanel);
  REF(stageMenu);
  REF(trainingCourse);
  REF(infoPopup);
  REF(dayResultPanel);
  REF(careItemA);
  REF(careItemB);
  REF(careItemC);
  REF(careItemD);
  REF(placedItemPrefab);
  REF(dragTaskTool);
  REF(touchMarker);
  REF(bathToolA);
  REF(bathToolB);
  REF(bathToolC);
  REF(bathToolD);
  REF(bathProgressFill);
  REF(petCardPanel);
  REF(bathParticles);
  REF(guestPetRoot);
  REF(guestCompanionPrefab);
  ARRAY(guestWaypoints, 3);
  ARRAY(routeWaypoints, kPetSlots);
  ARRAY(slotObjectsA, kPetSlots);
  ARRAY(slotObjectsB, kPetSlots);
  // Sized by kPetSlotsSearched, unlike the other slot arrays, which use kPetSlots.
  ARRAY(petSlots, kPetSlotsSearched);
  ARRAY(slotObjectsC, kPetSlots);
  ARRAY(slotObjectsD, kPetSlots);
  REF(itemBPrefab);
  REF(itemAPrefab);
  REF(messagePopup);
  REF(messageBackdrop);
  REF(rewardPopup);
  REF(rewardBackdrop);
  REF(hintPointer);
  REF(levelText);
  REF(taskTimerText);
  REF(trackingSpawnPoint);
  REF(petIntroPanel);
  REF(shopButtonBar);
  REF(petShopPanel);
  REF(mainHudGroup);
  REF(gameUi);
  REF(taskButtonsPanel);
  REF(petShopPanelA);
  REF(petShopPanelB);
  REF(dragModeIndicator);
  REF(dayCounterSound);
  REF(routeBDoneMarker);
  REF(routeADoneMarker);
  REF(itemBDoneMarker);
  REF(itemADoneMarker);
  REF(taskEndObjectA);
  REF(taskEndObjectB);
  REF(taskEndObjectC);
  REF(rewardSound);
  REF(taskStartSound);
  REF(tutorialSound);
#undef REF
#undef ARRAY
  EXPECT_EQ(missing, std::vector<std::string>{});
}

// Each pet breed animates every state the controller cross-fades to, and has the speed float.
TEST_F(GameSceneTest, PetPrefabsCarryTheTagTheStatesAndTheSpeedParameter) {
  MainGameController& c = Load();
  for (const engine::Prefab& prefab : c.petPrefabs) {
    // No frame is stepped after this, so the checks below see the prefab's initial state.
    const engine::Ref<GameObject> pet = engine::Object::Instantiate(prefab);
    EXPECT_EQ(pet->tag, CollectibleTag);
    const engine::Animator& animator = *pet->GetComponent<engine::Animator>();
    for (std::string_view suffix :
         {IdleStateSuffix, MoveStateSuffix, StateSuffixA, StateSuffixB, StateSuffixC, StateSuffixD,
          StateSuffixE, RouteAEndStateSuffix, RouteBEndStateSuffix, TaskDoneStateSuffix})
      EXPECT_TRUE(animator.HasState(prefab.name + std::string(suffix))) << prefab.name << suffix;
    EXPECT_TRUE(animator.HasParameter(SpeedParam));
    EXPECT_EQ(animator.currentStateName(0), prefab.name + std::string(IdleStateSuffix));
    // The reaction icon (child 1 of child 9) and the bath foam (child 10).
    EXPECT_FALSE(pet->transform().GetChild(9).GetChild(1).gameObject().activeSelf());
    // Children are addressed by index, so inserting or reordering children in a pet prefab breaks
    // these checks.
    EXPECT_FALSE(pet->transform().GetChild(10).gameObject().activeSelf());
  }
}

}  // namespace
}  // namespace game
