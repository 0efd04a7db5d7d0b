// MainMenuController: the sound and music switches, the settings panel, the links, the quit
// confirmation and the coins panel.
#include <string>

#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "game/controller/controller_names.h"
#include "game/menu/main_menu_controller.h"
#include "game/menu/main_menu_parts.h"
#include "game/menu/menu_names.h"
#include "platform/input/application.h"
#include "platform/prefs/player_prefs.h"

namespace game {

namespace menu_detail {

// Looks the component up at each call instead of keeping it, so handlers hold no animator
// reference from one click to the next.
engine::Animator& AnimatorOf(const engine::Ref<engine::GameObject>& object) {
  return Require<engine::Animator>(object);
}

engine::AudioSource& MusicSource() {
  return *engine::GameObject::FindWithTag(PlayerTag)->GetComponent<engine::AudioSource>();
}

// Works through the objects in order: if the second is missing, the first has already been told to
// move and the third is not reached.
void SetMenuObjects(bool in) {
  AnimatorOf(engine::GameObject::Find(MenuObjectNameA)).SetBool(MenuObjectBoolA, in);
  AnimatorOf(engine::GameObject::Find(MenuObjectNameB)).SetBool(MenuObjectBoolB, in);
  AnimatorOf(engine::GameObject::Find(MenuObjectNameC)).SetBool(MenuObjectNameC, in);
}

}  // namespace menu_detail

using engine::PlayerPrefs;
using menu_detail::AnimatorOf;
using menu_detail::MusicSource;

// --- switches: the stored value first, so a later failure keeps it

void MainMenuController::OnSoundOff() {
  PlayerPrefs::SetInt(SoundOnKey, 0);
  // No click is played here, unlike in the other three switch handlers, since the click source
  // itself has just been muted.
  buttonSound->mute = true;
  soundOnButton->SetActive(false);
  soundOffButton->SetActive(true);
  AnimatorOf(soundOffButton).SetBool(SoundOnKey, true);
}

void MainMenuController::OnSoundOn() {
  PlayerPrefs::SetInt(SoundOnKey, 1);
  // Unmuting has to come before the Play below, or the confirming click would be silent.
  buttonSound->mute = false;
  soundOnButton->SetActive(true);
  soundOffButton->SetActive(false);
  buttonSound->Play();
  AnimatorOf(soundOnButton).SetBool(SoundOnKey, true);
}

void MainMenuController::OnMusicOff() {
  PlayerPrefs::SetInt(MusicMutedKey, 1);
  buttonSound->Play();
  musicOnButton->SetActive(false);
  musicOffButton->SetActive(true);
  // The bool is true in both music handlers because it describes the button now showing, not the
  // music: SetSettingsOpen sets the same bool to the panel's open state.
  AnimatorOf(musicOffButton).SetBool(MusicMutedKey, true);
  // The tag look-up comes last, so if it fails the stored value and the swapped buttons already
  // agree, and the next Start applies the mute from the key.
  MusicSource().mute = true;
}

void MainMenuController::OnMusicOn() {
  PlayerPrefs::SetInt(MusicMutedKey, 0);
  buttonSound->Play();
  musicOnButton->SetActive(true);
  musicOffButton->SetActive(false);
  AnimatorOf(musicOnButton).SetBool(MusicMutedKey, true);
  MusicSource().mute = false;
}

// --- settings panel

void MainMenuController::OpenSettings() { SetSettingsOpen(true); }

void MainMenuController::CloseSettings() { SetSettingsOpen(false); }

// The switch buttons' bools go with the panel, on whichever button of each pair is showing.
void MainMenuController::SetSettingsOpen(bool open) {
  buttonSound->Play();
  // The two panels always get opposite states: open = true turns the main panel off and the
  // settings panel on, and false does the reverse.
  mainPanel->SetActive(!open);
  settingsPanel->SetActive(open);
  AnimatorOf(musicOnButton->activeInHierarchy() ? musicOnButton : musicOffButton)
      .SetBool(MusicMutedKey, open);
  AnimatorOf(soundOnButton->activeInHierarchy() ? soundOnButton : soundOffButton).SetBool(SoundOnKey, open);
}

// --- links and quit

void MainMenuController::OnRateClicked() {
  buttonSound->Play();
  engine::Application::OpenURL(RateLinkUrl);
}

void MainMenuController::OnMoreGamesClicked() {
  buttonSound->Play();
  engine::Application::OpenURL(MoreGamesUrl);
}

void MainMenuController::OnQuitConfirmed() {
  buttonSound->Play();
  engine::Application::Quit();
}

void MainMenuController::OnQuitCancelled() {
  buttonSound->Play();
  // Only the animator's bool is cleared. The panel object stays active, and the next Escape seen
  // by LateUpdate sets the bool again.
  AnimatorOf(quitPanel).SetBool(QuitPanelBool, false);
}

// Sets the bool that OnPlayClicked clears on the same panel.
void MainMenuController::OpenPanel() { AnimatorOf(loadingPanel).SetBool(LoadingScreenOpenBool, true); }

// --- coins panel

void MainMenuController::ShowCoinsPanel() {
  buttonSound->Play();
  coinsHiddenObject->SetActive(false);
  // Depends on the order of the panel's children, so rearranging them in the scene changes which
  // object is animated.
  engine::GameObject& window = coinsPanel->transform().GetChild(1).GetChild(0).gameObject();
  AnimatorOf(engine::Ref<engine::GameObject>(window)).SetBool(CoinsPanelBool, true);
  // The balance is written twice: at once by the call below, and again after 1.5 s to pick up
  // coins paid in between.
  Invoke(&MainMenuController::RefreshCoinsText, kCoinsPanelDelay);
  ShowCoins();
}

void MainMenuController::HideCoinsPanel() {
  panelSound->Play();
  coinsPanel->transform().GetChild(0).gameObject().SetActive(false);
  coinsPanel->SetActive(false);
  coinsShownObject->SetActive(true);
}

// A public method with an entry in Table, so that it can be invoked by name; the work stays in the
// private ShowCoins.
void MainMenuController::RefreshCoinsText() { ShowCoins(); }

}  // namespace game
