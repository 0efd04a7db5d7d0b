// The controller's day end (its three branches, rewards, daily reset and result-panel flow), the
// task reward, the play-time clock and the day counter view, on a small scene: the panels, bars
// and animators these methods address, the controller's pets, and the ad manager with a loaded
// interstitial. The controller is disabled so that its own Start and tick stay out of the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/rewarded_ad_manager.h"
#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/kits/kit_log.h"
#include "platform/kits/kit_switches.h"
#include "platform/loop/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {
namespace {

using engine::Animator;
using engine::AnimatorParameterType;
using engine::GameObject;
using engine::KitLog;
using engine::LogLevel;
using engine::PlayerPrefs;

class DayTest : public ::testing::Test {
 protected:
  DayTest() {
    // The rig is not a registered scene: a reload must not replace it with one another test
    // registered in this process.
    engine::SceneRegistry::Clear();
    ResetSharedState();
    MainGameController::ResetStatics();
    RewardedAdManager::ResetStatics();
    world.Build([&] { world.Create(std::string(AdManagerObjectName)).AddComponent<RewardedAdManager>(); });
    world.Step();
    c = &world.Create(std::string(MainControllerObjectName)).AddComponent<MainGameController>();
    c->set_enabled(false);

    c->dayResultPanel = &WithAnimator(WithChildren("DayResultPanel", 4), DayResultOpenBool);
    for (int i = 1; i <= 3; ++i) Child(c->dayResultPanel, i).AddComponent<engine::Text>();
    c->dayResultPanel->SetActive(false);
    c->loadingScreen = &WithAnimator(world.Create("LoadingScreen"), LoadingScreenOpenBool);
    c->hintPointer = &WithAnimator(WithChildren("HintPointer", 1), HintPointerBool);
    Child(c->hintPointer, 0).AddComponent<engine::Text>();
    c->hintPointer->SetActive(false);
    c->totalTasksBar = &TaskBar("TotalTasksBar");
    c->tasksBar = &TaskBar("TasksBar");
    c->experienceFill = &Bar("ExperienceFill", 0.5f);
    c->energyFill = &Bar("EnergyFill", 1.0f);
    c->trainingBar = &Bar("TrainingBar", 0.0f);
    c->bathingBar = &Bar("BathingBar", 0.0f);
    c->buttonSound = &Sound("ButtonSound");
    WithChildren(std::string(ResultScreenObjectName), 3)
        .transform()
        .GetChild(2)
        .gameObject()
        .SetActive(false);

    PlayerPrefs::SetInt(LevelKey, 1);
    PlayerPrefs::SetInt(DayCountKey, 4);
    PlayerPrefs::SetInt(DayCountSeenKey, 4);
    world.StepFrames(3);  // the interstitial Awake asked for has loaded
    KitLog::Clear();
  }

  GameObject& WithChildren(const std::string& name, int count) {
    GameObject& object = world.Create(name);
    for (int i = 0; i < count; ++i) world.Create(name + "_" + std::to_string(i), &object);
    return object;
  }
  static GameObject& WithAnimator(GameObject& object, std::string_view boolName) {
    object.AddComponent<Animator>().AddParameter(std::string(boolName), AnimatorParameterType::Bool);
    return object;
  }
  GameObject& Bar(const std::string& name, float fill) {
    GameObject& bar = world.Create(name);
    bar.AddComponent<engine::Image>().set_fillAmount(fill);
    return bar;
  }
  GameObject& TaskBar(const std::string& name) {
    GameObject& bar = WithChildren(name, 2);
    world.Create(name + "Fill", &bar.transform().GetChild(1).gameObject()).AddComponent<engine::Image>();
    return bar;
  }
  GameObject& Sound(const std::string& name) {
    GameObject& object = world.Create(name);
    auto& audio = object.AddComponent<engine::AudioSource>();
    audio.playOnAwake = false;
    audio.clip = engine::AudioClip::Create(name + "Clip", 0.5f);
    return object;
  }
  static GameObject& Child(const Ref<GameObject>& object, int index) {
    return object->transform().GetChild(index).gameObject();
  }
  static std::string ChildText(const Ref<GameObject>& object, int index) {
    return Child(object, index).GetComponent<engine::Text>()->text;
  }
  static bool AnimatorBool(const Ref<GameObject>& object, std::string_view name) {
    return object->GetComponent<Animator>()->GetBool(name);
  }
  static float Fill(const Ref<GameObject>& object) {
    return object->GetComponent<engine::Image>()->fillAmount();
  }
  float TaskAverageFill() {
    return c->totalTasksBar->transform().GetChild(1).GetChild(0).GetComponent<engine::Image>()->fillAmount();
  }

  // A created pet of `slot` with its care values, tagged as the spawned pets are.
  void AddPet(int slot, float food, float training, float bathing, float energy) {
    GameObject& pet = world.Create("Pet" + std::to_string(slot));
    pet.tag = std::string(CollectibleTag);
    c->pets[slot] = pet;
    PlayerPrefs::SetInt(PetKey(PetFlagKeyPrefix, slot), 1);
    PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, slot), 1);
    PlayerPrefs::SetString(PetKey(PetNameKeyPrefix, slot), "Pet" + std::to_string(slot));
    PlayerPrefs::SetFloat(PetKey(FoodKeyPrefix, slot), food);
    PlayerPrefs::SetFloat(PetKey(TrainingKeyPrefix, slot), training);
    PlayerPrefs::SetFloat(PetKey(BathingKeyPrefix, slot), bathing);
    PlayerPrefs::SetFloat(PetKey(EnergyKeyPrefix, slot), energy);
    PlayerPrefs::SetInt(PetKey(CareItemAName, slot), 1);
    PlayerPrefs::SetInt(PetKey(CareItemBKeyPrefix, slot), 1);
  }
  // The selected pet's bars, as the roster leaves them.
  void RefreshSelected() { c->RefreshTaskAverages(); }

  static int InterstitialShows() {
    const std::vector<std::string> calls = KitLog::Calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
      return (call.starts_with("Interstitial.Show") && !call.ends_with("not ready")) ||
             call.starts_with("FallbackAds.showInterstitial");
    }));
  }
  static int InterstitialRequests() {
    const std::vector<std::string> calls = KitLog::Calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
      return call.starts_with("Interstitial.Load");
    }));
  }
  std::size_t ShownLogLines() { return world.log().Count(LogLevel::Info, InterstitialShownLogText); }

  // What every day's end leaves of pet 0, paid or not: food drawn again in [foodFrom, 1], full
  // energy, no care items, and the day counted (day 4 seen, day 5 next).
  static void ExpectPetZeroReadyForTheNextDay(float foodFrom) {
    const float food = PlayerPrefs::GetFloat(PetKey(FoodKeyPrefix, 0));
    EXPECT_GE(food, foodFrom);
    EXPECT_LE(food, 1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat(PetKey(EnergyKeyPrefix, 0)), 1.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey(PetKey(CareItemAName, 0)));
    EXPECT_FALSE(PlayerPrefs::HasKey(PetKey(CareItemBKeyPrefix, 0)));
    EXPECT_EQ(PlayerPrefs::GetInt(DayCountSeenKey), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(DayCountKey), 5);
  }

  engine::testing::HeadlessWorld world;
  MainGameController* c = nullptr;
};

// --- the three branches of the day's end

TEST_F(DayTest, CompleteDayPaysRewardsResetsThePetAndCountsTheDay) {
  AddPet(0, 1.0f, 1.0f, 1.0f, 0.5f);
  RefreshSelected();
  c->AdvanceDay();

  EXPECT_EQ(InterstitialShows(), 1);
  EXPECT_EQ(InterstitialRequests(), 1);
  EXPECT_EQ(ShownLogLines(), 1u);
  EXPECT_TRUE(MainGameController::interstitialDone);
  EXPECT_TRUE(c->dayResultPanel->activeSelf());
  EXPECT_TRUE(AnimatorBool(c->dayResultPanel, DayResultOpenBool));
  EXPECT_EQ(ChildText(c->dayResultPanel, 1), DayCompleteText);
  EXPECT_EQ(ChildText(c->dayResultPanel, 2), "100%");
  EXPECT_EQ(ChildText(c->dayResultPanel, 3), "Pet0");

  EXPECT_EQ(PlayerPrefs::GetInt(ExperienceKey), 100);
  EXPECT_EQ(PlayerPrefs::GetInt(LevelKey), 2);
  EXPECT_EQ(PlayerPrefs::GetFloat(LevelProgressKey), 0.0f);
  EXPECT_EQ(c->levelProgress, 1.0f);  // the value before the reset, until the scene reloads
  EXPECT_EQ(Fill(c->experienceFill), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 250);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsEarnedTotalKey), 250);

  ExpectPetZeroReadyForTheNextDay(0.5f);

  // The complete pet walks its end-of-day route.
  EXPECT_TRUE(c->routeWalkOn);
  EXPECT_EQ(c->routeIndex, 0);
  EXPECT_EQ(c->routeDoneFlag, 1.0f);
  EXPECT_FALSE(c->IsInvoking("ReloadGameScene"));  // the result panels lead to the reload
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

// The daily reset of a complete pet: food at or above full is drawn again in [0.5, 1], food below
// full is kept, and training and bathing keep at most full, so the next day is complete only after
// new care.
TEST_F(DayTest, DailyResetOfACompletePetTable) {
  struct Case {
    float food, training, bathing;
    bool foodRedrawn;
    float trainingAfter, bathingAfter;
  };
  const Case cases[] = {
      {1.0f, 1.0f, 1.0f, true, 1.0f, 1.0f},     // all exactly full
      {0.9f, 0.9f, 1.2f, false, 0.9f, 1.0f},    // (0.9 + 0.9 + 1.2) / 3 is exactly 1
      {1.13f, 1.0f, 1.25f, true, 1.0f, 1.0f},   // food raised past full by a care item
      {0.5f, 1.25f, 1.25f, false, 1.0f, 1.0f},  // surplus training and bathing alone
      {1.26f, 0.8f, 0.95f, true, 0.8f, 0.95f},  // values below full are kept
  };
  for (const Case& k : cases) {
    AddPet(0, k.food, k.training, k.bathing, 1.0f);
    PlayerPrefs::SetInt(CoinsKey, 0);
    c->AdvanceDay();
    SCOPED_TRACE(testing::Message() << k.food << " " << k.training << " " << k.bathing);
    EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 250);
    const float food = PlayerPrefs::GetFloat(PetKey(FoodKeyPrefix, 0));
    if (k.foodRedrawn) {
      EXPECT_GE(food, 0.5f);
      EXPECT_LE(food, 1.0f);
    } else {
      EXPECT_EQ(food, k.food);
    }
    EXPECT_EQ(PlayerPrefs::GetFloat(PetKey(TrainingKeyPrefix, 0)), k.trainingAfter);
    EXPECT_EQ(PlayerPrefs::GetFloat(PetKey(BathingKeyPrefix, 0)), k.bathingAfter);
  }
}

// Day ends in a row: a pet paid for its day is not paid again until it has been cared for again.
TEST_F(DayTest, APaidDayIsNotPaidAgainWithoutNewCare) {
  AddPet(0, 0.9f, 1.15f, 1.05f, 1.0f);
  c->AdvanceDay();
  ASSERT_EQ(PlayerPrefs::GetInt(CoinsKey), 250);

  for (int day = 0; day < 3; ++day) c->AdvanceDay();
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 250);
  EXPECT_EQ(PlayerPrefs::GetInt(DayCountKey), 5);
  EXPECT_EQ(ChildText(c->hintPointer, 0), DayNotDoneHintText);

  PlayerPrefs::SetFloat(PetKey(FoodKeyPrefix, 0), 0.9f + 0.13f);  // a care item placed
  c->AdvanceDay();
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 500);
  EXPECT_EQ(PlayerPrefs::GetInt(DayCountKey), 6);
}

TEST_F(DayTest, TiredPetEndsItsDayWithoutRewardAndReloadsAfterThreeSeconds) {
  AddPet(0, 0.6f, 0.6f, 0.6f, 0.25f);
  MainGameController::interstitialDone = true;  // this branch has no once-flag
  RefreshSelected();
  c->AdvanceDay();

  EXPECT_EQ(InterstitialShows(), 1);
  EXPECT_EQ(InterstitialRequests(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(ExperienceKey), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(LevelKey), 1);
  ExpectPetZeroReadyForTheNextDay(0.25f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PetKey(TrainingKeyPrefix, 0)), 0.6f);
  EXPECT_TRUE(AnimatorBool(c->loadingScreen, LoadingScreenOpenBool));
  EXPECT_FALSE(c->dayResultPanel->activeSelf());

  world.RunUntil(static_cast<double>(engine::Time::time()) + 2.9);
  EXPECT_TRUE(c->IsInvoking("ReloadGameScene"));
  EXPECT_TRUE(c->IsInvoking("ToggleLoadingPanel"));
  world.RunUntil(static_cast<double>(engine::Time::time()) + 0.2);
  EXPECT_FALSE(c->IsInvoking("ReloadGameScene"));
}

// A tired pet's redrawn food must not complete its next day on a surplus of training and bathing.
TEST_F(DayTest, TiredPetLosesItsCareSurplus) {
  AddPet(0, 0.25f, 1.25f, 1.2f, 0.25f);
  c->AdvanceDay();
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat(PetKey(TrainingKeyPrefix, 0)), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat(PetKey(BathingKeyPrefix, 0)), 1.0f);
}

TEST_F(DayTest, TiredIndexWithoutACreatedPetIsOnlyShownTheAdvertisement) {
  AddPet(0, 0.6f, 0.6f, 0.6f, 0.25f);
  PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, 0), 0);
  c->AdvanceDay();
  EXPECT_EQ(InterstitialShows(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(DayCountKey), 4);
  EXPECT_TRUE(PlayerPrefs::HasKey(PetKey(CareItemAName, 0)));
  EXPECT_FALSE(c->IsInvoking("ReloadGameScene"));
}

TEST_F(DayTest, CareNotDoneOnlyShowsTheHint) {
  AddPet(0, 0.6f, 0.6f, 0.6f, 1.0f);
  RefreshSelected();
  const engine::PrefsImage before = world.prefs().Snapshot();
  c->AdvanceDay();

  EXPECT_EQ(world.prefs().Snapshot(), before);
  EXPECT_TRUE(c->hintPointer->activeSelf());
  EXPECT_TRUE(AnimatorBool(c->hintPointer, HintPointerBool));
  EXPECT_EQ(ChildText(c->hintPointer, 0), DayNotDoneHintText);
  EXPECT_EQ(InterstitialShows(), 0);
  EXPECT_FALSE(c->dayResultPanel->activeSelf());
  EXPECT_FALSE(c->IsInvoking("ReloadGameScene"));
}

TEST_F(DayTest, TwoCompletePetsAdvanceTheDayTwiceWithOneInterstitial) {
  AddPet(0, 1.0f, 1.0f, 1.0f, 1.0f);
  AddPet(1, 1.0f, 1.0f, 1.0f, 1.0f);
  PlayerPrefs::SetInt(SelectedPetKey, 1);
  RefreshSelected();
  c->AdvanceDay();

  EXPECT_EQ(InterstitialShows(), 1);
  EXPECT_EQ(ShownLogLines(), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 500);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsEarnedTotalKey), 500);
  EXPECT_EQ(PlayerPrefs::GetInt(ExperienceKey), 200);
  EXPECT_EQ(PlayerPrefs::GetInt(LevelKey), 3);
  EXPECT_EQ(PlayerPrefs::GetInt(DayCountSeenKey), 5);
  EXPECT_EQ(PlayerPrefs::GetInt(DayCountKey), 6);
  EXPECT_EQ(c->routeIndex, 1);                         // the last complete pet walks
  EXPECT_EQ(ChildText(c->dayResultPanel, 3), "Pet0");  // the first result is shown first
}

// The scene gives the pets' tag to more than the pets (the slots' pick areas, the collectibles):
// those are not pets of the day, and the day end reads no slot beyond the pets'.
TEST_F(DayTest, ObjectsSharingThePetsTagAreNotPetsOfTheDay) {
  for (int i = 0; i < 2 * kPetSlotsSearched; ++i)
    world.Create("Tagged" + std::to_string(i)).tag = std::string(CollectibleTag);
  AddPet(0, 1.0f, 1.0f, 1.0f, 1.0f);
  RefreshSelected();
  c->AdvanceDay();
  c->OnDayResultNext();

  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
  EXPECT_EQ(InterstitialShows(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 250);
  EXPECT_EQ(PlayerPrefs::GetInt(DayCountKey), 5);
  EXPECT_FALSE(PlayerPrefs::HasKey(PetKey(EnergyKeyPrefix, 1)));
  EXPECT_TRUE(c->IsInvoking("ReloadGameScene"));
}

// Each of nine pets is visited once; the day end shows one interstitial, whichever way the pets
// end their day (the tired pets' interstitial has no once-flag of the scene).
TEST_F(DayTest, NinePetsEndTheirDayOnceEachWithOneInterstitial) {
  for (int slot = 0; slot < kPetSlots; ++slot) {
    if (slot % 2 == 0)
      AddPet(slot, 1.0f, 1.0f, 1.0f, 0.5f);
    else
      AddPet(slot, 0.6f, 0.6f, 0.6f, 0.25f);
  }
  MainGameController::interstitialDone = false;
  RefreshSelected();
  c->AdvanceDay();

  EXPECT_EQ(InterstitialShows(), 1);
  EXPECT_EQ(ShownLogLines(), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 5 * 250);
  EXPECT_EQ(PlayerPrefs::GetInt(ExperienceKey), 5 * 100);
  EXPECT_EQ(PlayerPrefs::GetInt(DayCountKey), 4 + kPetSlots);
  for (int slot = 0; slot < kPetSlots; ++slot) {
    EXPECT_EQ(PlayerPrefs::GetFloat(PetKey(EnergyKeyPrefix, slot)), 1.0f) << slot;
    EXPECT_FALSE(PlayerPrefs::HasKey(PetKey(CareItemAName, slot))) << slot;
  }
  EXPECT_EQ(ChildText(c->dayResultPanel, 3), "Pet0");
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(DayTest, ATiredPetBeforeACompleteOneLeavesTheDayEndsOneInterstitial) {
  AddPet(0, 0.6f, 0.6f, 0.6f, 0.25f);
  AddPet(1, 1.0f, 1.0f, 1.0f, 1.0f);
  RefreshSelected();
  c->AdvanceDay();
  EXPECT_EQ(InterstitialShows(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 250);
  EXPECT_EQ(PlayerPrefs::GetInt(DayCountKey), 6);
}

// The roster refreshes averages only up to the selected slot; the day's end must not judge a
// later pet by a stale one.
TEST_F(DayTest, PetsAboveTheSelectedSlotAreJudgedByTheirStoredValues) {
  AddPet(0, 1.0f, 1.0f, 1.0f, 1.0f);
  AddPet(1, 0.6f, 0.6f, 0.6f, 0.25f);
  RefreshSelected();          // selected slot 0: slot 1's average is not computed
  c->taskAverages[1] = 1.0f;  // and a stale value from earlier in the day would say complete
  c->AdvanceDay();

  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 250);
  EXPECT_FLOAT_EQ(c->taskAverages[1], 0.6f);
  EXPECT_TRUE(c->IsInvoking("ReloadGameScene"));  // slot 1 ended its day tired
  EXPECT_EQ(PlayerPrefs::GetInt(DayCountKey), 6);
  EXPECT_FLOAT_EQ(TaskAverageFill(), 1.0f);  // the bars are left alone
}

TEST_F(DayTest, LaterCompletePetIsRewardedThoughNeverRefreshed) {
  AddPet(0, 0.6f, 0.6f, 0.6f, 1.0f);
  AddPet(1, 1.0f, 1.0f, 1.0f, 1.0f);
  RefreshSelected();
  c->AdvanceDay();
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 250);
  EXPECT_EQ(PlayerPrefs::GetInt(DayCountKey), 5);
  EXPECT_FLOAT_EQ(TaskAverageFill(), (0.6f + 0.6f + 0.6f) / 3.0f);
}

// --- the advertisement point

TEST_F(DayTest, MissingAdManagerIsAnErrorAndTheDayStillEnds) {
  AddPet(0, 1.0f, 1.0f, 1.0f, 1.0f);
  AddPet(1, 0.6f, 0.6f, 0.6f, 0.25f);
  engine::Object::DestroyImmediate(GameObject::Find(AdManagerObjectName));
  RefreshSelected();
  c->AdvanceDay();

  EXPECT_GE(world.log().Count(LogLevel::Error, AdManagerObjectName), 1u);
  EXPECT_EQ(ShownLogLines(), 0u);
  EXPECT_FALSE(MainGameController::interstitialDone);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), 250);
  EXPECT_EQ(PlayerPrefs::GetInt(DayCountKey), 6);  // both pets ended their day
  EXPECT_TRUE(c->IsInvoking("ReloadGameScene"));
}

TEST_F(DayTest, NoInterstitialWhenAdsAreRemovedOrAlreadyShown) {
  AddPet(0, 1.0f, 1.0f, 1.0f, 1.0f);
  AddPet(1, 0.6f, 0.6f, 0.6f, 0.25f);
  engine::KitSwitches::Current().adsRemoved = true;
  c->AdvanceDay();
  EXPECT_EQ(InterstitialShows(), 0);
  EXPECT_EQ(InterstitialRequests(), 0);

  engine::KitSwitches::Current().adsRemoved = false;
  MainGameController::interstitialDone = true;
  PlayerPrefs::SetFloat(PetKey(EnergyKeyPrefix, 1), 0.25f);
  c->AdvanceDay();
  EXPECT_EQ(InterstitialShows(), 1);  // the tired pet's, which has no once-flag
}

// --- the result panels

// Each complete pet's result is shown once, with its name: the day end shows the first, each Next
// the one after it (the name changes when the panel comes back), and the Next of the last reloads.
TEST_F(DayTest, ResultPanelFlowShowsEachCompletePetOnceThenReloads) {
  AddPet(0, 1.0f, 1.0f, 1.0f, 1.0f);
  AddPet(1, 1.0f, 1.0f, 1.0f, 1.0f);
  RefreshSelected();
  c->AdvanceDay();
  EXPECT_EQ(ChildText(c->dayResultPanel, 3), "Pet0");
  EXPECT_EQ(c->dayResultIndex, 1);

  c->OnDayResultNext();
  EXPECT_FALSE(AnimatorBool(c->dayResultPanel, DayResultOpenBool));
  EXPECT_TRUE(GameObject::Find(ResultScreenObjectName)->transform().GetChild(2).gameObject().activeSelf());
  EXPECT_EQ(engine::AudioLog::Entries().back().objectName, "ButtonSound");
  EXPECT_EQ(c->dayResultIndex, 2);
  EXPECT_EQ(ChildText(c->dayResultPanel, 3), "Pet0");  // the closing panel keeps its pet
  EXPECT_TRUE(c->IsInvoking("OpenDayResultPanel"));
  EXPECT_FALSE(c->IsInvoking("ReloadGameScene"));
  world.RunUntil(static_cast<double>(engine::Time::time()) + 1.55);
  EXPECT_TRUE(AnimatorBool(c->dayResultPanel, DayResultOpenBool));
  EXPECT_EQ(ChildText(c->dayResultPanel, 3), "Pet1");

  c->OnDayResultNext();
  EXPECT_FALSE(AnimatorBool(c->loadingScreen, LoadingScreenOpenBool));
  EXPECT_TRUE(c->IsInvoking("ReloadGameScene"));
  EXPECT_TRUE(c->IsInvoking("ToggleLoadingPanel"));
  world.RunUntil(static_cast<double>(engine::Time::time()) + 2.9);
  EXPECT_TRUE(c->IsInvoking("ReloadGameScene"));
  world.RunUntil(static_cast<double>(engine::Time::time()) + 0.2);
  EXPECT_FALSE(c->IsInvoking("ReloadGameScene"));
}

// Two presses in one frame (two fingers) close the panel once: the second is not taken as the
// next result's Next, so every complete pet's result is still shown.
TEST_F(DayTest, ASecondNextWhileThePanelClosesIsIgnored) {
  AddPet(0, 1.0f, 1.0f, 1.0f, 1.0f);
  AddPet(1, 1.0f, 1.0f, 1.0f, 1.0f);
  AddPet(2, 1.0f, 1.0f, 1.0f, 1.0f);
  RefreshSelected();
  c->AdvanceDay();
  c->OnDayResultNext();
  c->OnDayResultNext();
  EXPECT_EQ(c->dayResultIndex, 2);
  EXPECT_FALSE(c->IsInvoking("ReloadGameScene"));
  world.RunUntil(static_cast<double>(engine::Time::time()) + 1.55);
  EXPECT_EQ(ChildText(c->dayResultPanel, 3), "Pet1");
}

// A created pet whose day is not complete used to hold the flow with the panel closed and no
// reload: it is passed over.
TEST_F(DayTest, ResultFlowPassesOverAPetWhoseDayIsNotComplete) {
  AddPet(0, 1.0f, 1.0f, 1.0f, 1.0f);
  AddPet(1, 0.6f, 0.6f, 0.6f, 1.0f);
  AddPet(2, 1.0f, 1.0f, 1.0f, 1.0f);
  RefreshSelected();
  c->AdvanceDay();

  c->OnDayResultNext();
  EXPECT_EQ(c->dayResultIndex, 3);
  EXPECT_TRUE(c->IsInvoking("OpenDayResultPanel"));
  EXPECT_FALSE(c->IsInvoking("ReloadGameScene"));
  world.RunUntil(static_cast<double>(engine::Time::time()) + 1.55);
  EXPECT_EQ(ChildText(c->dayResultPanel, 3), "Pet2");

  c->OnDayResultNext();
  EXPECT_TRUE(c->IsInvoking("ReloadGameScene"));
}

TEST_F(DayTest, ResultFlowReloadsWhenOnlyIncompletePetsAreLeft) {
  AddPet(0, 1.0f, 1.0f, 1.0f, 1.0f);
  AddPet(1, 0.6f, 0.6f, 0.6f, 1.0f);
  RefreshSelected();
  c->AdvanceDay();
  c->OnDayResultNext();
  EXPECT_FALSE(c->IsInvoking("OpenDayResultPanel"));
  EXPECT_TRUE(c->IsInvoking("ReloadGameScene"));
}

// --- experience

TEST_F(DayTest, ExperienceBelowTheThresholdKeepsTheProgress) {
  c->levelUpThreshold = 2.0f;
  c->AddExperience();
  EXPECT_EQ(PlayerPrefs::GetFloat(LevelProgressKey), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt(LevelKey), 1);
  EXPECT_EQ(Fill(c->experienceFill), 1.0f);
  c->AddExperience();
  EXPECT_EQ(PlayerPrefs::GetInt(LevelKey), 2);
  EXPECT_EQ(ChildText(c->dayResultPanel, 2), "200%");
  EXPECT_EQ(PlayerPrefs::GetInt(ExperienceKey), 200);
}

// --- the task reward

TEST_F(DayTest, BathRewardStoresTheLoweredEnergyFillAndRaisesBathingPastOne) {
  PlayerPrefs::SetInt(SelectedPetKey, 2);
  PlayerPrefs::SetFloat(PetKey(BathingKeyPrefix, 2), 0.9f);
  PlayerPrefs::SetInt(BathingModeKey, 1);
  PlayerPrefs::SetInt(BathDoneKey, 1);
  c->energyFill->GetComponent<engine::Image>()->set_fillAmount(0.25f);
  c->ApplyTaskReward();

  EXPECT_EQ(PlayerPrefs::GetFloat(PetKey(EnergyKeyPrefix, 2)), 0.0f);
  EXPECT_EQ(Fill(c->energyFill), 0.0f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PetKey(BathingKeyPrefix, 2)), 1.15f);  // kept above 1
  EXPECT_EQ(Fill(c->bathingBar), 1.0f);                                        // shown full
  EXPECT_EQ(Fill(c->trainingBar), 0.0f);
}

TEST_F(DayTest, TaskRewardTable) {
  struct Row {
    int bathingMode, bathDone, trainingMode;
    bool routeDone;
    float energy, bathing, training;
  };
  const Row rows[] = {
      {1, 1, 1, true, 0.5f, 0.75f, 0.75f},  // both tasks pay: energy lowered twice
      {1, 0, 0, false, 1.0f, 0.5f, 0.5f},   // a bath not completed pays nothing
      {0, 1, 0, false, 1.0f, 0.5f, 0.5f},   // outside the bathing mode nothing
      {0, 0, 1, false, 1.0f, 0.5f, 0.5f},   // a training whose route is not done pays nothing
      {0, 0, 1, true, 0.75f, 0.5f, 0.75f},  // a finished training
      {0, 0, 0, true, 1.0f, 0.5f, 0.5f},    // outside the training mode nothing
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.bathingMode << row.bathDone << row.trainingMode << row.routeDone);
    PlayerPrefs::SetFloat(PetKey(BathingKeyPrefix, 0), 0.5f);
    PlayerPrefs::SetFloat(PetKey(TrainingKeyPrefix, 0), 0.5f);
    PlayerPrefs::SetFloat(PetKey(EnergyKeyPrefix, 0), 1.0f);
    c->energyFill->GetComponent<engine::Image>()->set_fillAmount(1.0f);
    PlayerPrefs::SetInt(BathingModeKey, row.bathingMode);
    PlayerPrefs::SetInt(BathDoneKey, row.bathDone);
    PlayerPrefs::SetInt(TrainingModeKey, row.trainingMode);
    PetRouteMoverAltStatics::routeDone = row.routeDone;
    c->ApplyTaskReward();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PetKey(EnergyKeyPrefix, 0)), row.energy);
    EXPECT_FLOAT_EQ(Fill(c->energyFill), row.energy);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PetKey(BathingKeyPrefix, 0)), row.bathing);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PetKey(TrainingKeyPrefix, 0)), row.training);
  }
}

// --- the play-time clock

TEST_F(DayTest, PlayTimeTextDropsWholeDays) {
  MainGameController::playTimeSeconds = 90000.0 - 0.5;
  world.Step(0.5f);
  c->UpdatePlayTimeClock();
  EXPECT_EQ(MainGameController::playTimeText, "01:00:00");
  EXPECT_EQ(PlayerPrefs::GetFloat(PlayTimeKey), 90000.0f);

  MainGameController::playTimeSeconds = 3600.0 * 23 + 60 * 59 + 58.5;
  world.Step(1.0f);
  c->UpdatePlayTimeClock();
  EXPECT_EQ(MainGameController::playTimeText, "23:59:59");
  world.Step(1.0f);
  c->UpdatePlayTimeClock();
  EXPECT_EQ(MainGameController::playTimeText, "00:00:00");
}

// A single-precision clock stops growing once a frame's time is below half its resolution.
TEST_F(DayTest, PlayTimeKeepsGrowingAfterMonthsOfPlay) {
  const double start = 16777216.0;  // 2^24 s, about 194 days: a float's step here is 2 s
  MainGameController::playTimeSeconds = start;
  for (int frame = 0; frame < 120; ++frame) {
    world.Step(1.0f / 60.0f);
    c->UpdatePlayTimeClock();
  }
  EXPECT_NEAR(MainGameController::playTimeSeconds, start + 2.0, 1e-6);
  EXPECT_EQ(PlayerPrefs::GetFloat(PlayTimeKey), static_cast<float>(start + 2.0));
}

// --- the day counter view

TEST_F(DayTest, DayCounterShowsTheDayAndSlidesThePanelIn) {
  c->energyBar = &world.Create("EnergyBar");
  c->experienceBar = &world.Create("ExperienceBar");
  c->experienceBar->SetActive(false);
  c->coinsText = &world.Create("CoinsText");
  c->coinsText->SetActive(false);
  c->statisticsPanel = &world.Create("StatisticsPanel");
  c->dayCounterSound = &Sound("DayCounterSound");
  GameObject& topBar = WithChildren(std::string(SharedObjectNameA), 2);
  topBar.transform().GetChild(1).gameObject().SetActive(false);
  world.Create(std::string(PetNameLabelName)).AddComponent<engine::Text>();
  WithAnimator(world.Create(std::string(SharedObjectNameB)), PanelBoolA);
  engine::AudioLog::Clear();

  c->ShowDayCounter();
  EXPECT_FALSE(c->energyBar->activeSelf());
  EXPECT_FALSE(c->totalTasksBar->activeSelf());
  EXPECT_TRUE(c->experienceBar->activeSelf());
  EXPECT_TRUE(c->coinsText->activeSelf());
  EXPECT_FALSE(c->statisticsPanel->activeSelf());
  EXPECT_TRUE(topBar.transform().GetChild(1).gameObject().activeSelf());
  EXPECT_EQ(GameObject::Find(PetNameLabelName)->GetComponent<engine::Text>()->text, "4");
  EXPECT_TRUE(AnimatorBool(GameObject::Find(SharedObjectNameB), PanelBoolA));
  ASSERT_EQ(engine::AudioLog::Entries().size(), 1u);
  EXPECT_EQ(engine::AudioLog::Entries()[0].objectName, "DayCounterSound");
}

}  // namespace
}  // namespace game
