// MainMenuController: start-up, play, the menu pet's idles, the back key and the method table.
// The switches, settings, links, quit and coins panel are in main_menu_panels.cpp.
#include "game/menu/main_menu_controller.h"

#include "game/ads/ad_manager_lookup.h"
#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "game/controller/controller_names.h"
#include "game/menu/main_menu_parts.h"
#include "game/menu/menu_names.h"
#include "platform/animation/animator.h"
#include "platform/input/application.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/kits/ad_settings.h"
#include "platform/kits/ads/mobile_services.h"
#include "platform/kits/ads/video_ads.h"
#include "platform/loop/time.h"
#include "platform/math/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/scene/scene_manager.h"

namespace game {

using engine::PlayerPrefs;
using menu_detail::AnimatorOf;
using menu_detail::MusicSource;
using menu_detail::SetMenuObjects;

// Copies the six suffixes into strings the controller owns. PlayMenuIdle picks one by index, so
// the order only decides which number stands for which idle: index 3 is StateSuffixA, and index 4
// is StateSuffixD, the one idle that can show idleExtraObject.
MainMenuController::MainMenuController()
    : idleStates{std::string(IdleStateSuffix), std::string(StateSuffixB), std::string(StateSuffixC),
                 std::string(StateSuffixA),    std::string(StateSuffixD), std::string(StateSuffixE)} {}

// The table is built on the first call and shared by every controller after that. The texts are
// what a look-up by name has to match, so renaming a handler means changing its text here and the
// scene's wiring together.
const engine::MethodTable& MainMenuController::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<MainMenuController>()
          .Add("OnPlayClicked", &MainMenuController::OnPlayClicked)
          .Add("OpenSettings", &MainMenuController::OpenSettings)
          .Add("CloseSettings", &MainMenuController::CloseSettings)
          .Add("OnSoundOff", &MainMenuController::OnSoundOff)
          .Add("OnSoundOn", &MainMenuController::OnSoundOn)
          .Add("OnMusicOff", &MainMenuController::OnMusicOff)
          .Add("OnMusicOn", &MainMenuController::OnMusicOn)
          .Add("OnRateClicked", &MainMenuController::OnRateClicked)
          .Add("OnMoreGamesClicked", &MainMenuController::OnMoreGamesClicked)
          .Add("OnQuitConfirmed", &MainMenuController::OnQuitConfirmed)
          .Add("OnQuitCancelled", &MainMenuController::OnQuitCancelled)
          .Add("ShowCoinsPanel", &MainMenuController::ShowCoinsPanel)
          .Add("HideCoinsPanel", &MainMenuController::HideCoinsPanel)
          .Add("OpenPanel", &MainMenuController::OpenPanel)
          .Add("PlayMenuIdle", &MainMenuController::PlayMenuIdle)
          .Add("LoadGameScene", &MainMenuController::LoadGameScene)
          .Add(std::string(CoinsPanelInvokeName), &MainMenuController::RefreshCoinsText);
  return table;
}

void MainMenuController::Start() {
  // The flag is static and outlives the controller, so each start of the menu has to clear it to
  // allow that visit its own interstitial.
  interstitialShown = false;
  engine::Time::set_timeScale(1.0f);
  if (!engine::ads::MobileServicesAds::IsAdRemoved())
    engine::ads::VideoAds::Initialize(engine::ads::VideoAdsGameId, engine::ads::VideoAdsTestMode);

  menuPet->SetActive(true);
  engine::Screen::set_sleepTimeout(engine::SleepTimeout::SystemSetting);
  InvokeRepeating(&MainMenuController::PlayMenuIdle, kIdleFirstDelay, kIdlePeriod);

  AnimatorOf(mainPanel).SetBool(MenuPanelBool, true);
  AnimatorOf(settingsPanel).SetBool(MenuPanelBool, true);
  SetMenuObjects(true);
  AnimatorOf(titleObject).SetBool(MenuTitleBoolA, true);

  // Must be set before the first PlayMenuIdle, 2 s after Start: the name is the first half of each
  // state that method cross-fades to.
  petStatePrefix = menuPet->name;
  ShowCoins();

  // Values other than 0 and 1 leave the scene as it was built.
  switch (PlayerPrefs::GetInt(SoundOnKey)) {
    case 0:
      buttonSound->mute = true;
      soundOnButton->SetActive(false);
      soundOffButton->SetActive(true);
      break;
    case 1:
      buttonSound->mute = false;
      soundOnButton->SetActive(true);
      soundOffButton->SetActive(false);
      break;
    default: break;
  }
  // This key has the opposite sense of SoundOnKey: 1 mutes here, while 0 mutes there. With neither
  // key stored, the clicks start muted and the music plays.
  switch (PlayerPrefs::GetInt(MusicMutedKey)) {
    case 1:
      MusicSource().mute = true;
      musicOnButton->SetActive(false);
      musicOffButton->SetActive(true);
      break;
    case 0:
      MusicSource().mute = false;
      musicOnButton->SetActive(true);
      musicOffButton->SetActive(false);
      break;
    default: break;
  }

  // Comes last, so that a missing start sound ends Start only after the panels, switches and coins
  // are in place.
  Require<engine::AudioSource>(engine::GameObject::Find(MenuStartSoundName)).Play();
}

void MainMenuController::OnPlayClicked() {
  buttonSound->Play();
  AnimatorOf(mainPanel).SetBool(MenuPanelBool, false);
  AnimatorOf(settingsPanel).SetBool(MenuPanelBool, false);
  SetMenuObjects(false);
  AnimatorOf(titleObject).SetBool(MenuTitleBoolB, false);

  // A missing manager is an error line from the look-up; the game still loads.
  if (!engine::ads::MobileServicesAds::IsAdRemoved() && !interstitialShown && ShowThenRequestInterstitial()) {
    // Set only when the call reports success. A false result leaves the flag clear and another
    // play click may try again; once set, it skips the call until Start clears it.
    interstitialShown = true;
    engine::Debug::Log(InterstitialShownLogText);
  }

  AnimatorOf(loadingPanel).SetBool(LoadingScreenOpenBool, false);
  menuPet->SetActive(false);
  // The object is activated before its trigger is set, so the trigger reaches an animator on an
  // active object.
  playTransition->SetActive(true);
  AnimatorOf(playTransition).SetTrigger(PlayTransitionTrigger);
  Invoke(&MainMenuController::LoadGameScene, kGameSceneDelay);
}

void MainMenuController::LoadGameScene() { engine::SceneManager::LoadScene(GameSceneName); }

void MainMenuController::PlayMenuIdle() {
  // The repeating invocation is not cancelled by OnPlayClicked, which hides the pet, so it can
  // still fire before the game scene loads; this test ends it there.
  if (!menuPet->activeInHierarchy()) return;
  engine::Animator& animator = AnimatorOf(menuPet);
  // The whole part of the normalized time counts finished plays: 3.2 is a fifth of the way into
  // the fourth play and passes, while 2.9 or exactly 3.0 returns and waits for the next call, 3 s
  // later.
  if (!(animator.GetCurrentAnimatorStateInfo(0).normalizedTime > kIdleMinPlays)) return;

  // The upper bound is the array's size, 6, which Range leaves out for integers, so the index runs
  // from 0 to 5. The same suffix can come up twice in a row.
  const std::string& suffix =
      idleStates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(idleStates.size())))];
  engine::Debug::Log(suffix);
  animator.CrossFade(petStatePrefix + suffix, crossFadeTime);

  const float normalizedTime = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
  engine::Debug::Log(engine::ToText(normalizedTime));
  // Any other suffix hides the object, including one left showing by an earlier StateSuffixD pick.
  idleExtraObject->SetActive(suffix == StateSuffixD && normalizedTime > 1.0f);
}

void MainMenuController::LateUpdate() {
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  // GetKey is true in each frame the key is held, so these calls repeat; repeating them leaves the
  // panel open just the same. Escape is tested first and wins when both keys are down.
  if (engine::Input::GetKey(engine::KeyCode::Escape)) {
    quitPanel->SetActive(true);
    AnimatorOf(quitPanel).SetBool(QuitPanelBool, true);
  } else if (engine::Input::GetKey(engine::KeyCode::Home)) {
    engine::Application::Quit();
  }
}

// Writes the balance as it is at this moment. The text does not follow later changes, so whatever
// alters the coins needs another call.
void MainMenuController::ShowCoins() { coinsText->text = engine::ToText(CoinWallet::Balance()); }

}  // namespace game
