#pragma once
// MainMenuController: the menu scene's buttons, sound and music switches, back key and menu pet.
//
// The menu persists two switches in the preference store: SoundOnKey (1 = interface sounds on; 0,
// also missing, mutes the click source) and MusicMutedKey (1 = the music, the audio source of the
// first object tagged PlayerTag, is muted). Each switch button's animator has a bool named with
// its key's text. A switch handler stores its value first, so a later failure keeps it.
//
// Frame by frame:
//   Start        time scale 1, video ads initialised unless removed, panels slid in, switches
//                applied, coins shown, the start sound played; PlayMenuIdle after 2 s, every 3 s
//   LateUpdate   the back-key poll, on Android only: Escape held opens the quit panel, else
//                Home held quits
//   play         at most one interstitial per visit of the menu, then the transition and the
//                game scene 2 s later
// Scene references are checked handles: a missing one ends the handler with MissingReferenceError
// (the steps before it stay done).

#include <array>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "platform/ui/text.h"

namespace game {

class MainMenuController : public engine::Script {
 public:
  ENGINE_COMPONENT(MainMenuController)

  static constexpr float kIdleFirstDelay = 2.0f;   // seconds after Start
  static constexpr float kIdlePeriod = 3.0f;       // seconds
  static constexpr float kIdleMinPlays = 3.0f;     // normalized time the current state must exceed
  static constexpr float kGameSceneDelay = 2.0f;   // seconds from play to the game scene
  static constexpr float kCoinsPanelDelay = 1.5f;  // seconds from opening the coins panel

  MainMenuController();

  // --- scene references
  engine::Ref<engine::AudioSource> buttonSound;    // the clicks; muted while sounds are off
  engine::Ref<engine::GameObject> soundOnButton;   // shown while sounds are on
  engine::Ref<engine::GameObject> soundOffButton;  // shown while sounds are off
  engine::Ref<engine::GameObject> musicOnButton;   // shown while music plays
  engine::Ref<engine::GameObject> musicOffButton;  // shown while music is muted
  engine::Ref<engine::GameObject> loadingPanel;    // animator bool LoadingScreenOpenBool
  engine::Ref<engine::GameObject> settingsPanel;   // animator bool MenuPanelBool
  engine::Ref<engine::GameObject> mainPanel;       // animator bool MenuPanelBool
  engine::Ref<engine::GameObject> playTransition;  // animator trigger PlayTransitionTrigger
  engine::Ref<engine::GameObject> menuPet;         // with an animator of prefix + suffix states
  engine::Ref<engine::GameObject> quitPanel;       // animator bool QuitPanelBool
  engine::Ref<engine::GameObject> coinsHiddenObject;
  // Child 1's child 0 carries the animator with CoinsPanelBool; child 0 hides with the panel.
  engine::Ref<engine::GameObject> coinsPanel;
  engine::Ref<engine::GameObject> coinsShownObject;
  engine::Ref<engine::Text> coinsText;              // shows CoinsKey
  engine::Ref<engine::GameObject> idleExtraObject;  // shown only with StateSuffixD's idle
  engine::Ref<engine::AudioSource> panelSound;      // played when the coins panel closes
  engine::Ref<engine::GameObject> titleObject;      // bools MenuTitleBoolA, MenuTitleBoolB

  // --- settings
  std::string petStatePrefix;  // the menu pet's object name, taken at Start
  // IdleStateSuffix, StateSuffixB, StateSuffixC, StateSuffixA, StateSuffixD, StateSuffixE.
  std::array<std::string, 6> idleStates;
  float crossFadeTime = 0.25f;  // seconds

  // An interstitial has been shown from the menu since the menu scene last started.
  static inline bool interstitialShown = false;

  // --- engine messages
  void Start() override;
  void LateUpdate() override;  // the back-key poll

  // --- button handlers (wired by the scene)
  void OnPlayClicked();
  void OpenSettings();
  void CloseSettings();
  void OnSoundOff();
  void OnSoundOn();
  void OnMusicOff();
  void OnMusicOn();
  void OnRateClicked();
  void OnMoreGamesClicked();
  void OnQuitConfirmed();
  void OnQuitCancelled();
  void ShowCoinsPanel();
  void HideCoinsPanel();
  void OpenPanel();

  // --- timed invocations
  // A random idle of the menu pet, once its current state has played more than three times.
  void PlayMenuIdle();
  // Loads GameSceneName in single mode.
  void LoadGameScene();
  // CoinsPanelInvokeName: the coins text shows CoinsKey again (a reward may have paid meanwhile).
  void RefreshCoinsText();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }

  // Clears interstitialShown (tests).
  static void ResetStatics() { interstitialShown = false; }

 private:
  void ShowCoins();
  void SetSettingsOpen(bool open);
};

}  // namespace game
