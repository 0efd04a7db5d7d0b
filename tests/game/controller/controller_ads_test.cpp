// The controller's advertisement points: the interstitial after the bath and the coin video.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "game/ads/ad_names.h"
#include "game/ads/rewarded_ad_manager.h"
#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/kits/ad_settings.h"
#include "platform/kits/ads/video_ads.h"
#include "platform/kits/kit_log.h"
#include "platform/kits/kit_switches.h"
#include "platform/object/prefab.h"
#include "platform/object/transform.h"
#include "platform/prefs/player_prefs.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/text.h"

namespace game {
namespace {

using engine::Animator;
using engine::AnimatorParameterType;
using engine::AudioSource;
using engine::GameObject;
using engine::KitLog;
using engine::KitSwitches;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::ads::ShowResult;

// Calls the controller's advertisement hooks directly and checks what they leave behind. The
// fixture builds a small scene, loads an interstitial and starts the video service, then clears
// the kit and audio logs so that a test sees its own calls. One hook runs when a task finishes,
// another takes a video's result number, and the third starts a video whose result arrives some
// frames later. Effects are read from the scene objects, the stored coin counts, the logs and the
// controller's static once-flag. That flag and the popups keep their state inside a test, so the
// order of cases in a loop matters.
constexpr std::string_view kPetPrefix = "Pet";

// The controller sits on an inactive object, so only the hooks under test run; the scene holds
// just the objects the hooks use, and the ad manager has requested its first interstitial.
class ControllerAdsTest : public ::testing::Test {
 protected:
  ControllerAdsTest() {
    // Static state outlives a test, so it is reset before any object is created; a once-flag left
    // set by an earlier test would suppress the interstitial here.
    ResetSharedState();
    MainGameController::ResetStatics();
    RewardedAdManager::ResetStatics();

    GameObject& host = world.Create(std::string(MainControllerObjectName));
    host.SetActive(false);
    c = &host.AddComponent<MainGameController>();
    // The idle player last visited a pet of another breed; the bath pet is a copy of its prefab.
    c->petStatePrefix = "Cat";

    // The pet's name and its animator states share one prefix that differs from petStatePrefix. A
    // hook that built the state name from the stored "Cat" would ask for a state this animator
    // lacks, and the done-state check would fail.
    GameObject& pet = world.Create(std::string(kPetPrefix) + std::string(engine::kCloneSuffix));
    Animator& petAnimator = pet.AddComponent<Animator>();
    petAnimator.AddState(std::string(kPetPrefix) + std::string(IdleStateSuffix), 1, true);
    petAnimator.AddState(DoneState(), 1, false);
    // Ten children make index 9 valid. The icon is the second child of that tenth part, after the
    // bubble, so the creation order here fixes the path by which it can be reached by index.
    for (int i = 0; i < 10; ++i) world.Create("part" + std::to_string(i), &pet);
    GameObject& reaction = pet.transform().GetChild(9).gameObject();
    world.Create("reactionBubble", &reaction);
    icon = &world.Create("reactionIcon", &reaction);
    icon->SetActive(false);
    c->taskObject = &pet;

    GameObject& camera = world.Create("MainCamera");
    // The camera is off both the horizontal and the vertical axis of the icon, so the facing check
    // covers tilt too: from an icon at the origin the direction is (0, 3, -10) / 10.44, about (0,
    // 0.29, -0.96).
    camera.transform().set_position({0, 3, -10});
    c->mainCamera = &camera;

    c->taskButtonsPanel = &world.Create("TaskButtons");
    c->taskButtonsPanel->SetActive(false);
    c->buttonSound = &Sound("ButtonSound");
    c->rewardSound = &Sound("RewardSound");
    c->rewardSound->SetActive(false);

    c->messagePopup = &world.Create("MessagePopup");
    // The message popup starts with its open flag set and its backdrop active, the reverse of the
    // reward popup below. A paid result must therefore close one and open the other, and an unpaid
    // result must leave both as they are.
    c->messagePopup->AddComponent<Animator>().AddParameter(std::string(MainPopupOpenBool),
                                                           AnimatorParameterType::Bool, 1);
    c->messageBackdrop = &world.Create("MessageBackdrop");
    c->rewardPopup = &world.Create("RewardPopup");
    c->rewardPopup->AddComponent<Animator>().AddParameter(std::string(RewardPopupOpenBool),
                                                          AnimatorParameterType::Bool);
    // The label has to be the popup's first child, because PopupText reads child 0.
    world.Create("Label", c->rewardPopup.Get()).AddComponent<engine::Text>();
    c->rewardPopup->SetActive(false);
    c->rewardBackdrop = &world.Create("RewardBackdrop");
    c->rewardBackdrop->SetActive(false);

    world.Build(
        [&] { manager = &world.Create(std::string(AdManagerObjectName)).AddComponent<RewardedAdManager>(); });
    manager->RequestInterstitial();
    engine::ads::VideoAds::Initialize(engine::ads::VideoAdsGameId, engine::ads::VideoAdsTestMode);
    world.StepFrames(2);  // interstitial loaded, video service up
    // Set-up has already logged an interstitial request; left in the log, it would satisfy the
    // later checks for a new one.
    KitLog::Clear();
    engine::AudioLog::Clear();
  }
  ~ControllerAdsTest() override {
    MainGameController::ResetStatics();
    RewardedAdManager::ResetStatics();
  }

  // Builds a silent source with a half-second clip. With playOnAwake off, activating the object
  // does not start the sound by itself, so a logged play stands for a deliberate one.
  GameObject& Sound(std::string name) {
    GameObject& object = world.Create(std::move(name));
    AudioSource& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.clip = engine::AudioClip::Create(object.name + "Clip", 0.5f);
    return object;
  }

  static std::string DoneState() { return std::string(kPetPrefix) + std::string(TaskDoneStateSuffix); }
  static int Coins() { return PlayerPrefs::GetInt(CoinsKey); }
  static int CoinsEarned() { return PlayerPrefs::GetInt(CoinsEarnedTotalKey); }
  std::string PopupText() const {
    return c->rewardPopup->transform().GetChild(0).GetComponent<engine::Text>()->text;
  }
  static bool Played(std::string_view objectName) {
    for (const engine::AudioLogEntry& e : engine::AudioLog::Entries()) {
      if (e.kind == engine::AudioLogKind::Play && e.objectName == objectName) return true;
    }
    return false;
  }
  // Matches the start of a logged call, so whatever follows the given prefix is not checked.
  static bool Called(std::string_view prefix) {
    for (const std::string& call : KitLog::Calls()) {
      if (call.starts_with(prefix)) return true;
    }
    return false;
  }

  // The raw pointers below do not own their objects, which live in this world. A test that
  // destroys the manager or the controller must not use that pointer afterwards.
  engine::testing::HeadlessWorld world;
  MainGameController* c = nullptr;
  GameObject* icon = nullptr;
  RewardedAdManager* manager = nullptr;
};

// Runs the four combinations of the two flags on one controller. Just the first, with ads allowed
// and none shown yet, may show an interstitial; the pet, icon and button effects are expected in
// all four.
TEST_F(ControllerAdsTest, TaskFinishedShowsTheInterstitialOnlyWhileAllowedAndOnce) {
  struct Case {
    bool adsRemoved;
    bool alreadyShown;
  };
  const std::string unit(engine::ads::InterstitialAdUnitId);
  for (const Case& t : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(::testing::Message() << "removed " << t.adsRemoved << ", shown " << t.alreadyShown);
    KitSwitches::Current().adsRemoved = t.adsRemoved;
    MainGameController::interstitialDone = t.alreadyShown;
    // The first case uses up the loaded interstitial and requests another, which needs a frame to
    // load. Starting every case with a ready one means a missing show is due to the flags and not
    // to loading.
    if (!manager->interstitial->IsReady()) world.Step();
    ASSERT_TRUE(manager->interstitial->IsReady());
    KitLog::Clear();
    world.log().Clear();

    c->OnTaskFinishedShowAd();

    EXPECT_TRUE(icon->activeSelf());
    // Both vectors have unit length, so a distance near 0 means the icon faces the camera; facing
    // directly away would give 2.
    const engine::Vector3 toCamera = c->mainCamera->transform().position() - icon->transform().position();
    EXPECT_NEAR(engine::Vector3::Distance(icon->transform().forward(), toCamera.normalized()), 0.0f, 1e-4f);
    const Animator& petAnimator = *c->taskObject->GetComponent<Animator>();
    EXPECT_EQ(petAnimator.currentStateName(), DoneState());
    EXPECT_FLOAT_EQ(petAnimator.lastTransition().duration, c->crossFadeTime);
    EXPECT_TRUE(c->taskButtonsPanel->activeSelf());

    const bool shows = !t.adsRemoved && !t.alreadyShown;
    EXPECT_EQ(Called("Interstitial.Show unit=" + unit), shows);
    EXPECT_EQ(Called("Interstitial.New"), shows);  // the next one is requested after the show
    // With ads removed and nothing shown before, the flag stays false: a skipped show does not
    // count as the one allowed.
    EXPECT_EQ(MainGameController::interstitialDone, shows || t.alreadyShown);
    EXPECT_EQ(world.log().Count(LogLevel::Info, InterstitialShownLogText), shows ? 1u : 0u);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);

    // Hides what the hook revealed, so the next case has to reveal it again to pass.
    icon->SetActive(false);
    c->taskButtonsPanel->SetActive(false);
  }
}

TEST_F(ControllerAdsTest, TaskFinishedFallsBackWhenTheInterstitialIsNotLoaded) {
  // No frame is stepped after this request, so the interstitial is not ready when the hook runs.
  manager->RequestInterstitial();  // still loading
  KitLog::Clear();

  c->OnTaskFinishedShowAd();

  const std::vector<std::string> calls = KitLog::Calls();
  const auto fallback =
      std::find(calls.begin(), calls.end(), "FallbackAds.showInterstitial location=Default");
  // The search below starts at this entry, which proves that the new request follows the fallback
  // show. The assertion stops the test if there is no such entry to start from.
  ASSERT_NE(fallback, calls.end());
  EXPECT_TRUE(std::any_of(fallback, calls.end(),
                          [](const std::string& s) { return s.starts_with("Interstitial.New"); }));
  EXPECT_TRUE(MainGameController::interstitialDone);
}

TEST_F(ControllerAdsTest, TaskFinishedWithoutTheManagerLogsOneErrorAndGoesOn) {
  // The step lets the destruction take effect before the hook looks for the manager, and the log
  // is cleared so that the exact comparison below sees the hook's messages alone.
  engine::Object::Destroy(engine::Ref<engine::Object>(&manager->gameObject()));
  world.Step();
  world.log().Clear();

  c->OnTaskFinishedShowAd();

  EXPECT_TRUE(icon->activeSelf());
  EXPECT_TRUE(c->taskButtonsPanel->activeSelf());
  EXPECT_EQ(
      world.log().Messages(LogLevel::Error),
      std::vector<std::string>{std::string(AdManagerObjectMissingText) + std::string(AdManagerObjectName)});
  EXPECT_FALSE(MainGameController::interstitialDone);  // the next point may still show one
  EXPECT_EQ(world.log().Count(LogLevel::Info, InterstitialShownLogText), 0u);
}

TEST_F(ControllerAdsTest, ShowResultPaysOnlyAVideoWatchedToTheEnd) {
  // The paying result 2 comes last because nothing closes the reward popup between rounds; placed
  // earlier, it would leave the popup open and fail the unpaid rounds after it. The values 3 and
  // -1 check that unexpected numbers pay nothing. A payment adds 100 to both counts: 40 becomes
  // 140 and 70 becomes 170.
  for (const int result : {0, 1, 3, -1, 2}) {
    SCOPED_TRACE(result);
    PlayerPrefs::SetInt(CoinsKey, 40);
    PlayerPrefs::SetInt(CoinsEarnedTotalKey, 70);

    c->OnAdShowResult(result);

    const bool paid = result == 2;
    EXPECT_EQ(Coins(), paid ? 140 : 40);
    EXPECT_EQ(CoinsEarned(), paid ? 170 : 70);
    EXPECT_EQ(c->rewardPopup->activeSelf(), paid);
    EXPECT_EQ(c->rewardBackdrop->activeSelf(), paid);
    EXPECT_EQ(c->rewardPopup->GetComponent<Animator>()->GetBool(RewardPopupOpenBool), paid);
    EXPECT_EQ(PopupText(), paid ? AdRewardText : "");
    EXPECT_EQ(c->messagePopup->GetComponent<Animator>()->GetBool(MainPopupOpenBool), !paid);
    EXPECT_EQ(c->messageBackdrop->activeSelf(), !paid);
  }
}

// Adding 100 to INT_MAX - 50 would overflow, so the coin count stops at INT_MAX. The earned total
// is a separate count and still gains the full 100, not the 50 that fitted.
TEST_F(ControllerAdsTest, ShowResultStopsAtTheLargestStoredCount) {
  PlayerPrefs::SetInt(CoinsKey, INT_MAX - 50);
  c->OnAdShowResult(2);
  EXPECT_EQ(Coins(), INT_MAX);
  EXPECT_EQ(CoinsEarned(), 100);
}

TEST_F(ControllerAdsTest, WatchAdShowsTheVideoAndPaysOnItsFinishedResult) {
  struct Case {
    ShowResult result;
    int coins;
  };
  const std::string placement(engine::ads::VideoAdsPlacementId);
  for (const Case& t :
       {Case{ShowResult::Finished, 100}, Case{ShowResult::Skipped, 0}, Case{ShowResult::Failed, 0}}) {
    SCOPED_TRACE(static_cast<int>(t.result));
    // Emptying the store makes both counts start from 0, so the expected coins are this round's
    // payment and not a running sum. Clearing the two logs likewise ties the sound and the show
    // call to this click.
    PlayerPrefs::DeleteAll();
    KitLog::Clear();
    engine::AudioLog::Clear();
    KitSwitches::Current().videoShowResult = t.result;

    c->OnWatchAdForCoinsClicked();
    EXPECT_TRUE(Played("ButtonSound"));
    EXPECT_TRUE(Called("VideoAds.Show placement=" + placement));
    EXPECT_EQ(Coins(), 0);  // the result comes in a later frame

    world.StepFrames(2);
    EXPECT_EQ(Coins(), t.coins);
    EXPECT_EQ(CoinsEarned(), t.coins);
  }
  // The world's log is not cleared between rounds, so this covers all three results, including the
  // failed video.
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(ControllerAdsTest, WatchAdWithTheVideoNotReadyOpensTheRewardPopupWithTheMessage) {
  KitSwitches::Current().videoReady = false;
  // A balance other than the default 0 shows that the refused click neither pays nor wipes the
  // stored coins.
  PlayerPrefs::SetInt(CoinsKey, 40);

  c->OnWatchAdForCoinsClicked();
  // Leaves the same time in which a shown video would have delivered its result, so a late payment
  // would be caught by the coin check.
  world.StepFrames(2);

  EXPECT_TRUE(Played("ButtonSound"));
  EXPECT_FALSE(Called("VideoAds.Show"));
  // The player's click is refused, not a fault: a warning, and the popup tells the player.
  EXPECT_EQ(world.log().Messages(LogLevel::Warning),
            std::vector<std::string>{std::string(AdNotReadyLogText)});
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
  EXPECT_TRUE(c->rewardBackdrop->activeSelf());
  EXPECT_TRUE(c->rewardPopup->activeSelf());
  EXPECT_TRUE(c->rewardPopup->GetComponent<Animator>()->GetBool(RewardPopupOpenBool));
  EXPECT_EQ(PopupText(), AdNotReadyText);
  EXPECT_TRUE(c->rewardSound->activeSelf());
  EXPECT_TRUE(Played("RewardSound"));
  EXPECT_EQ(Coins(), 40);
}

// The result of a video shown by a controller that a scene load has taken away.
TEST_F(ControllerAdsTest, AResultAfterTheControllerIsGoneIsDroppedWithAWarning) {
  // The controller is destroyed in the frame of the click, while the result is still pending; c
  // dangles from then on, and the checks use no controller member. The result that arrives is 2,
  // the one that would have paid 100, so a balance of 0 shows it was dropped.
  c->OnWatchAdForCoinsClicked();
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&c->gameObject()));

  world.StepFrames(2);

  EXPECT_EQ(world.log().Messages(LogLevel::Warning),
            std::vector<std::string>{std::string(AdResultControllerGoneText) + "2"});
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
