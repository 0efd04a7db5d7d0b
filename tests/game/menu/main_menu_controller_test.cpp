// The main menu on its scene: start-up, the stored sound and music switches, the settings panel,
// play with its once-per-visit interstitial and the delayed game scene, the links, the Android
// back key, the coins panel and the menu pet's idles.
#include "game/menu/main_menu_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/rewarded_ad_manager.h"
#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/menu/menu_names.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_log.h"
#include "platform/input/application.h"
#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/kits/kit_log.h"
#include "platform/kits/kit_switches.h"
#include "platform/loop/time.h"
#include "platform/object/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/event_system.h"
#include "scenes/game/loading_scene.h"
#include "scenes/game/menu_scene.h"
#include "scenes/scenes.h"

namespace game {
namespace {

using engine::Animator;
using engine::GameObject;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::Ref;

// Drives the main menu's controller in a headless world. A test sets stored values or platform
// state, loads the menu scene, feeds it clicks, keys or elapsed time, and then compares panels,
// animator parameters, audio sources, preferences and logs with what it expects. The fixture
// registers the scene builders and resets static state before and after a test, because that state
// lives outside the scene. Stored values must be in place before StartMenu, which runs the
// controller's first frame. Sounds and ad calls are counted from recording logs, so the point
// where such a log is cleared decides what a later count covers.
int CountPrefix(const std::vector<std::string>& lines, std::string_view prefix) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); }));
}

class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() {
    ResetStatics();
    engine::SceneRegistry::Register(std::string(LoadingSceneName), scenes::BuildLoadingScene);
    engine::SceneRegistry::Register(std::string(MenuSceneName), scenes::BuildMenuScene);
    // The game scene is reduced to one marker object, so a play test can see that the scene opened
    // without running the game's own start-up.
    engine::SceneRegistry::Register(std::string(GameSceneName), [] { GameObject::Create("GameMarker"); });
  }
  // This body runs before the world member is destroyed, so the statics are reset while the world
  // still exists.
  ~MainMenuTest() override { ResetStatics(); }

  // Runs at both ends of a test: the first call removes what an earlier test in the process left
  // behind, the second keeps this test's registrations and flags from reaching the next one.
  static void ResetStatics() {
    engine::SceneRegistry::Clear();
    RewardedAdManager::ResetStatics();
    MainMenuController::ResetStatics();
    ResetSharedState();
  }

  // Loads the menu and runs its first frame (Start).
  MainMenuController& StartMenu() {
    EXPECT_TRUE(world.LoadScene(std::string(MenuSceneName)));
    world.Step();
    return Menu();
  }
  // Looks the controller up by object name on each call, so after a scene load it must be called
  // again rather than reusing an earlier reference.
  static MainMenuController& Menu() {
    return *GameObject::Find(MenuControllerObjectName)->GetComponent<MainMenuController>();
  }
  // Expects the event system to report the click as delivered, so a missing or inactive button
  // fails here under its own name and not in a later check.
  static void Click(std::string_view name) { EXPECT_TRUE(engine::EventSystem::Click(name)) << name; }
  static Animator& AnimatorOf(const Ref<GameObject>& object) { return *object->GetComponent<Animator>(); }
  static engine::AudioSource& Music() {
    return *GameObject::Find(MenuMusicName)->GetComponent<engine::AudioSource>();
  }
  // Plays of the click source since the last call: whether each was muted.
  static std::vector<bool> Clicks() {
    // A muted play is still logged, which lets callers tell three outcomes apart: {false} is one
    // audible click, {true} one silent click, and an empty vector no play at all.
    std::vector<bool> muted;
    for (const engine::AudioLogEntry& e : engine::AudioLog::Entries())
      if (e.objectName == "ButtonSound" && e.kind == engine::AudioLogKind::Play) muted.push_back(e.muted);
    // Empties the whole audio log, including entries of other sources, so a check on another sound
    // has to come before this call.
    engine::AudioLog::Clear();
    return muted;
  }
  static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }
  static int InterstitialShows() { return CountPrefix(engine::KitLog::Calls(), "Interstitial.Show"); }
  // Counts the controller's own log line, separately from the kit call counted by
  // InterstitialShows. Clearing the kit log does not reset this count.
  int ShownLogLines() {
    return static_cast<int>(world.log().Count(LogLevel::Info, InterstitialShownLogText));
  }

  engine::testing::HeadlessWorld world;
};

TEST_F(MainMenuTest, StartSlidesTheMenuInShowsTheCoinsAndPlaysTheStartSound) {
  PlayerPrefs::SetInt(CoinsKey, 1234);
  // A stopped clock is set up on purpose: the later check for 1 passes only if the menu's start
  // restores the time scale.
  engine::Time::set_timeScale(0.0f);
  MainMenuController& menu = StartMenu();

  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
  EXPECT_EQ(CountPrefix(engine::KitLog::Calls(), "VideoAds.Initialize gameId=placeholder-video-game"), 1);
  EXPECT_TRUE(AnimatorOf(menu.mainPanel).GetBool(MenuPanelBool));
  EXPECT_TRUE(AnimatorOf(menu.settingsPanel).GetBool(MenuPanelBool));
  EXPECT_TRUE(AnimatorOf(GameObject::Find(MenuObjectNameA)).GetBool(MenuObjectBoolA));
  EXPECT_TRUE(AnimatorOf(GameObject::Find(MenuObjectNameB)).GetBool(MenuObjectBoolB));
  // The third object's animator parameter carries the same name as the object, so one constant
  // serves for both.
  EXPECT_TRUE(AnimatorOf(GameObject::Find(MenuObjectNameC)).GetBool(MenuObjectNameC));
  EXPECT_TRUE(AnimatorOf(menu.titleObject).GetBool(MenuTitleBoolA));
  EXPECT_EQ(menu.petStatePrefix, MenuPetName);
  EXPECT_EQ(menu.coinsText->text, "1234");
  // Copies the entries, so both iterators below belong to one container.
  const auto entries = engine::AudioLog::Entries();
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const engine::AudioLogEntry& e) {
    return e.objectName == MenuStartSoundName && e.kind == engine::AudioLogKind::Play;
  }));
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

// The stored switches at start; values other than 0 and 1 leave the buttons as the scene built
// them (all four shown) and the sources unmuted.
TEST_F(MainMenuTest, StartAppliesTheStoredSwitches) {
  struct Row {
    int soundOn, musicMuted;
    bool clickMuted, soundOnShown, soundOffShown;
    bool musicMute, musicOnShown, musicOffShown;
  };
  // The two keys run in opposite senses: SoundOn 0 mutes the clicks, while MusicMuted 0 leaves the
  // music playing. The stored pair {0, 0} therefore gives silent clicks, audible music, and the
  // sound-off and music-on buttons showing.
  const Row rows[] = {
      {0, 0, true, false, true, false, true, false},  // a fresh store: sounds off, music on
      {1, 1, false, true, false, true, false, true},
      {2, 2, false, true, true, false, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "SoundOn " << row.soundOn << ", MusicMuted " << row.musicMuted);
    PlayerPrefs::SetInt(SoundOnKey, row.soundOn);
    PlayerPrefs::SetInt(MusicMutedKey, row.musicMuted);
    // Reloading the scene per row matters for the last one: {1, 1} hides two buttons, and {2, 2}
    // expects all four, which holds only when they come fresh from the scene builder.
    MainMenuController& menu = StartMenu();
    EXPECT_EQ(menu.buttonSound->mute, row.clickMuted);
    EXPECT_EQ(menu.soundOnButton->activeSelf(), row.soundOnShown);
    EXPECT_EQ(menu.soundOffButton->activeSelf(), row.soundOffShown);
    EXPECT_EQ(Music().mute, row.musicMute);
    EXPECT_EQ(menu.musicOnButton->activeSelf(), row.musicOnShown);
    EXPECT_EQ(menu.musicOffButton->activeSelf(), row.musicOffShown);
  }
}

TEST_F(MainMenuTest, SwitchesStoreTheirKeysSwapTheirButtonsAndMuteTheSources) {
  MainMenuController& menu = StartMenu();  // fresh store: sounds off, music on
  Click(SettingsButtonName);
  EXPECT_FALSE(menu.mainPanel->activeSelf());
  EXPECT_TRUE(menu.settingsPanel->activeSelf());
  // The animator parameter that marks the shown button has the same name as the preference key,
  // here and for the music pair.
  EXPECT_TRUE(AnimatorOf(menu.soundOffButton).GetBool(SoundOnKey));  // the pair's shown button
  EXPECT_TRUE(AnimatorOf(menu.musicOnButton).GetBool(MusicMutedKey));
  EXPECT_EQ(Clicks(), std::vector<bool>{true});  // the settings click, unheard

  Click(SoundOffButtonName);  // turn sounds on: the first click heard
  EXPECT_EQ(PlayerPrefs::GetInt(SoundOnKey), 1);
  EXPECT_FALSE(menu.buttonSound->mute);
  EXPECT_TRUE(menu.soundOnButton->activeSelf());
  EXPECT_FALSE(menu.soundOffButton->activeSelf());
  EXPECT_TRUE(AnimatorOf(menu.soundOnButton).GetBool(SoundOnKey));
  // One audible play shows that the mute is lifted before the click sound starts; the other order
  // would have logged {true}.
  EXPECT_EQ(Clicks(), std::vector<bool>{false});

  Click(SoundOnButtonName);  // turn sounds off: no click
  EXPECT_EQ(PlayerPrefs::GetInt(SoundOnKey), 0);
  EXPECT_TRUE(menu.buttonSound->mute);
  EXPECT_FALSE(menu.soundOnButton->activeSelf());
  EXPECT_TRUE(menu.soundOffButton->activeSelf());
  // Empty, not {true}: switching sounds off starts no click, whereas the settings click above was
  // played and merely muted.
  EXPECT_TRUE(Clicks().empty());

  Click(MusicOnButtonName);  // mute the music
  // Here 1 means silent, the reverse of the sound key, where 1 means audible.
  EXPECT_EQ(PlayerPrefs::GetInt(MusicMutedKey), 1);
  EXPECT_TRUE(Music().mute);
  EXPECT_FALSE(menu.musicOnButton->activeSelf());
  EXPECT_TRUE(menu.musicOffButton->activeSelf());
  EXPECT_TRUE(AnimatorOf(menu.musicOffButton).GetBool(MusicMutedKey));

  Click(MusicOffButtonName);  // play it again
  EXPECT_EQ(PlayerPrefs::GetInt(MusicMutedKey), 0);
  EXPECT_FALSE(Music().mute);
  EXPECT_TRUE(menu.musicOnButton->activeSelf());
  EXPECT_FALSE(menu.musicOffButton->activeSelf());

  Click(SettingsBackButtonName);
  EXPECT_TRUE(menu.mainPanel->activeSelf());
  EXPECT_FALSE(menu.settingsPanel->activeSelf());
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);

  // The next start of the menu applies what was stored.
  PlayerPrefs::SetInt(MusicMutedKey, 1);
  // Music() searches by name again below, so it reads the reloaded scene's source and not the one
  // switched above.
  StartMenu();
  EXPECT_TRUE(Music().mute);
}

TEST_F(MainMenuTest, MusicSwitchWithoutTheMusicFailsAfterStoringAndSwappingTheButtons) {
  MainMenuController& menu = StartMenu();
  Click(SettingsButtonName);
  // No frame is stepped before the click, so the music object has to be gone at once rather than
  // at the end of a frame.
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(GameObject::Find(MenuMusicName).Get()));

  Click(MusicOnButtonName);
  EXPECT_EQ(PlayerPrefs::GetInt(MusicMutedKey), 1);
  EXPECT_TRUE(menu.musicOffButton->activeSelf());
  // The failed access ends as one logged error. The stored key and the swapped button above show
  // that both steps precede the use of the music source.
  EXPECT_EQ(world.log().Count(LogLevel::Error, "MissingReferenceError"), 1u);
}

TEST_F(MainMenuTest, PlayShowsOneInterstitialPerVisitAndLoadsTheGameSceneTwoSecondsLater) {
  world.LoadScene(std::string(LoadingSceneName));  // the manager of the run, and its first request
  // Seven seconds outlast the loading screen, which hands over to the menu between 6.6 and 6.8 s
  // in the last test of this suite.
  world.RunFor(7.0);
  ASSERT_EQ(ActiveScene(), MenuSceneName);
  world.Step();
  MainMenuController& menu = Menu();
  world.StepFrames(3);  // the first request has loaded
  // Drops the calls made by the loading scene and the first ad request, so the counts below start
  // at the play click.
  engine::KitLog::Clear();

  Click(PlayButtonName);
  EXPECT_EQ(InterstitialShows(), 1);
  // The one load after the clear is the request for the next ad, which the second visit needs.
  EXPECT_EQ(CountPrefix(engine::KitLog::Calls(), "Interstitial.Load unit="), 1);
  EXPECT_EQ(ShownLogLines(), 1);
  EXPECT_FALSE(AnimatorOf(menu.mainPanel).GetBool(MenuPanelBool));
  EXPECT_FALSE(AnimatorOf(menu.titleObject).GetBool(MenuTitleBoolB));
  EXPECT_FALSE(AnimatorOf(GameObject::Find(MenuObjectNameA)).GetBool(MenuObjectBoolA));
  EXPECT_FALSE(menu.menuPet->activeSelf());
  EXPECT_TRUE(menu.playTransition->activeSelf());
  EXPECT_TRUE(AnimatorOf(menu.playTransition).IsTriggerSet(PlayTransitionTrigger));

  Click(PlayButtonName);  // the same visit: no second interstitial
  EXPECT_EQ(InterstitialShows(), 1);
  EXPECT_EQ(ShownLogLines(), 1);

  // 1.9 s and then 0.2 s more bracket the two-second delay: the menu is still active at 1.9 and
  // the game scene is active by 2.1.
  world.RunFor(1.9);
  EXPECT_EQ(ActiveScene(), MenuSceneName);
  world.RunFor(0.2);
  EXPECT_EQ(ActiveScene(), GameSceneName);
  EXPECT_TRUE(GameObject::Find("GameMarker"));

  // Back to the menu: a new visit shows another.
  world.LoadScene(std::string(MenuSceneName));
  world.StepFrames(3);
  // The flag is static and outlives the scene, so it is the new visit that has to clear it; if it
  // stayed set, the click below would show no ad.
  EXPECT_FALSE(MainMenuController::interstitialShown);
  Click(PlayButtonName);
  EXPECT_EQ(InterstitialShows(), 2);
  // Neither log has been cleared since the first visit's click, so both counts are totals over the
  // two visits.
  EXPECT_EQ(ShownLogLines(), 2);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(MainMenuTest, WithAdsRemovedPlayShowsNoAdAndStillLoadsTheGame) {
  // Must be set before the menu starts, since the skipped video ad initialisation belongs to
  // start-up.
  engine::KitSwitches::Current().adsRemoved = true;
  StartMenu();
  EXPECT_EQ(CountPrefix(engine::KitLog::Calls(), "VideoAds.Initialize"), 0);
  Click(PlayButtonName);
  EXPECT_EQ(InterstitialShows(), 0);
  EXPECT_EQ(ShownLogLines(), 0);
  world.RunFor(2.1);
  EXPECT_EQ(ActiveScene(), GameSceneName);
}

TEST_F(MainMenuTest, RateAndMoreGamesOpenTheConfiguredLinks) {
  StartMenu();
  Click(RateButtonName);
  Click(MoreGamesButtonName);
  // The opened links are recorded in click order, so the rating link comes first.
  EXPECT_EQ(engine::Application::openedUrls(),
            (std::vector<std::string>{std::string(RateLinkUrl), std::string(MoreGamesUrl)}));
  EXPECT_EQ(world.log().Count(LogLevel::Warning), 0u);  // both links are accepted
}

// The back-key poll, one frame with a key held.
TEST_F(MainMenuTest, BackKeyOpensTheQuitConfirmationOnAndroidOnly) {
  struct Row {
    engine::RuntimePlatform platform;
    engine::KeyCode key;
    bool quitPanelUp, quits;
  };
  const Row rows[] = {
      {engine::RuntimePlatform::Android, engine::KeyCode::Escape, true, false},
      {engine::RuntimePlatform::Android, engine::KeyCode::Home, false, true},
      {engine::RuntimePlatform::Android, engine::KeyCode::Space, false, false},
      {engine::RuntimePlatform::IPhonePlayer, engine::KeyCode::Escape, false, false},
      {engine::RuntimePlatform::IPhonePlayer, engine::KeyCode::Home, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "platform " << static_cast<int>(row.platform) << ", key "
                                    << static_cast<int>(row.key));
    // The Home row leaves a quit request behind; without a reset it would still be set in the
    // Space row, which expects none. The platform is set after the reset so that the reset cannot
    // undo it.
    engine::Application::ResetForTests();
    engine::Application::set_platform(row.platform);
    MainMenuController& menu = StartMenu();
    engine::InputFeed::SetKey(row.key, true);
    world.Step();
    // Released before the checks but with no frame in between, so they see the effect of exactly
    // one polled frame.
    engine::InputFeed::SetKey(row.key, false);
    EXPECT_EQ(menu.quitPanel->activeSelf(), row.quitPanelUp);
    EXPECT_EQ(AnimatorOf(menu.quitPanel).GetBool(QuitPanelBool), row.quitPanelUp);
    EXPECT_EQ(engine::Application::quitRequested(), row.quits);
    // Gives the release a frame of its own, so the next row starts with no key held.
    world.Step();
  }
}

TEST_F(MainMenuTest, HeldBackKeyKeepsTheQuitPanelUpAndTheConfirmationQuits) {
  engine::Application::set_platform(engine::RuntimePlatform::Android);
  MainMenuController& menu = StartMenu();
  engine::InputFeed::SetKey(engine::KeyCode::Escape, true);
  world.Step();
  Click(QuitNoButtonName);
  EXPECT_FALSE(AnimatorOf(menu.quitPanel).GetBool(QuitPanelBool));
  // The poll reacts to the key being held, not to the moment it goes down, so the next frame
  // raises the flag that the No button has just lowered.
  world.Step();  // still held
  EXPECT_TRUE(AnimatorOf(menu.quitPanel).GetBool(QuitPanelBool));

  engine::InputFeed::SetKey(engine::KeyCode::Escape, false);
  world.Step();
  Click(QuitNoButtonName);
  // With the key up, another frame leaves the panel lowered, so the answer No lasts once the key
  // is released.
  world.Step();
  EXPECT_FALSE(AnimatorOf(menu.quitPanel).GetBool(QuitPanelBool));
  EXPECT_FALSE(engine::Application::quitRequested());
  Click(QuitYesButtonName);
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(MainMenuTest, CoinsPanelOpensRefreshesItsCoinsAndCloses) {
  PlayerPrefs::SetInt(CoinsKey, 40);
  MainMenuController& menu = StartMenu();
  Click(CoinsButtonName);
  EXPECT_FALSE(menu.coinsHiddenObject->activeSelf());
  EXPECT_TRUE(menu.coinsPanel->activeInHierarchy());
  // The animated window is found by position, as the first child of the panel's second child, so
  // reordering the panel's children in the scene breaks this lookup.
  const Ref<GameObject> window(menu.coinsPanel->transform().GetChild(1).GetChild(0).gameObject());
  EXPECT_TRUE(AnimatorOf(window).GetBool(CoinsPanelBool));
  EXPECT_EQ(menu.coinsText->text, "40");

  PlayerPrefs::SetInt(CoinsKey, 140);  // paid while the panel is up
  // The text is refreshed once between 1.4 and 1.6 s after opening: 40 still shows at the first
  // check, and the newly stored 140 at the second.
  world.RunFor(1.4);
  EXPECT_EQ(menu.coinsText->text, "40");
  world.RunFor(0.2);
  EXPECT_EQ(menu.coinsText->text, "140");

  // Drops the earlier sounds, so the single entry expected below proves that closing plays the
  // panel sound and no button click as well.
  engine::AudioLog::Clear();
  Click(CoinsPanelCloseButtonName);
  EXPECT_FALSE(menu.coinsPanel->activeSelf());
  EXPECT_FALSE(menu.coinsPanel->transform().GetChild(0).gameObject().activeSelf());
  EXPECT_TRUE(menu.coinsShownObject->activeSelf());
  const auto entries = engine::AudioLog::Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].objectName, "PanelSound");

  Click(CoinsButtonName);  // opens again
  EXPECT_TRUE(menu.coinsPanel->activeInHierarchy());
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(MainMenuTest, MenuPetPlaysARandomIdleEveryThreeSecondsOnceItsStateHasPlayedThreeTimes) {
  MainMenuController& menu = StartMenu();
  Animator& pet = AnimatorOf(menu.menuPet);
  const int startFrame = engine::Time::frameCount();
  // By the 3.3 plays noted for 2 s, the state has played about 3.1 times by 1.9 s, already past
  // three, so the wait until 2 s comes from the timer and not from the play count.
  world.RunFor(1.9);
  EXPECT_EQ(pet.lastTransition().frame, 0);  // nothing yet (the default state)
  world.RunFor(0.2);                         // 2 s: the idle state has played 3.3 times
  // Kept as a copy, so its frame number can be compared after the pet has run on.
  const engine::AnimatorTransition first = pet.lastTransition();
  EXPECT_TRUE(first.crossFade);
  EXPECT_GT(first.frame, startFrame);
  EXPECT_EQ(first.duration, 0.25f);
  ASSERT_TRUE(first.stateName.starts_with(MenuPetName));
  // The state name is the pet's name followed by an idle's name. The pick is random, so the test
  // accepts any member of idleStates instead of one fixed name.
  const std::string suffix = first.stateName.substr(MenuPetName.size());
  EXPECT_NE(std::find(menu.idleStates.begin(), menu.idleStates.end(), suffix), menu.idleStates.end());
  EXPECT_TRUE(world.log().Contains(LogLevel::Info, suffix));

  // A hidden pet plays nothing.
  menu.menuPet->SetActive(false);
  // Longer than the three-second interval, so a visible pet would have started another idle; the
  // unchanged frame number shows that none began.
  world.RunFor(3.1);
  EXPECT_EQ(pet.lastTransition().frame, first.frame);
}

// The program's scenes: the start scene is the loading screen, which opens the menu, whose play
// button reaches the game scene.
TEST_F(MainMenuTest, ProgramRunsLoadingThenMenuAndPlayReachesTheGameScene) {
  // Removes the fixture's scenes first, so the indexes below reflect the program's own
  // registration order and the game scene is the real one, not the marker.
  engine::SceneRegistry::Clear();
  scenes::RegisterScenes();
  ASSERT_EQ(engine::SceneRegistry::NameAt(0), LoadingSceneName);
  ASSERT_EQ(engine::SceneRegistry::NameAt(1), MenuSceneName);
  ASSERT_EQ(engine::SceneRegistry::NameAt(2), GameSceneName);

  ASSERT_TRUE(world.LoadScene(engine::SceneRegistry::NameAt(0)));
  world.RunFor(6.6);
  EXPECT_EQ(ActiveScene(), LoadingSceneName);
  world.RunFor(0.2);
  EXPECT_EQ(ActiveScene(), MenuSceneName);
  // Lets the menu's first frame run before the click, since the loading scene, not StartMenu,
  // opened it.
  world.StepFrames(2);

  Click(PlayButtonName);
  world.RunFor(2.1);
  EXPECT_EQ(ActiveScene(), GameSceneName);
  EXPECT_TRUE(GameObject::Find(MainControllerObjectName));
  EXPECT_TRUE(GameObject::Find(AdManagerObjectName));
  EXPECT_EQ(PlayerPrefs::GetInt(LevelKey), 1);  // the game's first start has run
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
