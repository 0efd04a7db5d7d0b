#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "game/ads/ad_manager_lookup.h"
#include "game/ads/ad_names.h"
#include "game/common/pet_care_record.h"
#include "game/common/pet_state_names.h"
#include "game/common/scene_access.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/kits/ad_settings.h"
#include "platform/kits/ads/mobile_services.h"
#include "platform/kits/ads/video_ads.h"
#include "platform/object/transform.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/log.h"
#include "platform/ui/text.h"

namespace game {

using engine::Animator;
using engine::AudioSource;
using engine::PlayerPrefs;

namespace {

// Coins paid for a coin video watched to the end.
constexpr std::int32_t kVideoCoins = 100;

// Opens the reward popup over its backdrop.
void OpenRewardPopup(const MainGameController& controller) {
  controller.rewardBackdrop->SetActive(true);
  controller.rewardPopup->SetActive(true);
  Require<Animator>(controller.rewardPopup).SetBool(RewardPopupOpenBool, true);
}

// The reward popup's label is the Text of its child 0.
void SetRewardPopupText(const MainGameController& controller, std::string_view message) {
  Require<engine::Text>(controller.rewardPopup->transform().GetChild(0)).text = message;
}

}  // namespace

// Invoked by name once the bath is complete: the bath pet cheers, the task buttons return, and
// the period's one interstitial shows.
void MainGameController::OnTaskFinishedShowAd() {
  engine::GameObject& icon = taskObject->transform().GetChild(9).GetChild(1).gameObject();
  icon.SetActive(true);
  icon.transform().LookAt(mainCamera->transform());
  CrossFadePetState(Require<Animator>(taskObject), TaskDoneStateSuffix, crossFadeTime);
  taskButtonsPanel->SetActive(true);

  if (engine::ads::MobileServicesAds::IsAdRemoved() || interstitialDone) return;
  if (!ShowThenRequestInterstitial()) return;
  interstitialDone = true;
  engine::Debug::Log(InterstitialShownLogText);
}

// The watch-a-video-for-coins button.
void MainGameController::OnWatchAdForCoinsClicked() {
  Require<AudioSource>(buttonSound).Play();

  if (engine::ads::VideoAds::IsReady(engine::ads::VideoAdsPlacementId)) {
    // The result comes frames later, maybe after a scene load has taken this controller away.
    engine::ads::ShowOptions options;
    options.resultCallback = [self = Ref<MainGameController>(this)](engine::ads::ShowResult result) {
      const int code = static_cast<int>(result);
      if (MainGameController* controller = self.Get()) {
        controller->OnAdShowResult(code);
      } else {
        engine::Debug::LogWarning(fmt::format("{}{}", AdResultControllerGoneText, code));
      }
    };
    engine::ads::VideoAds::Show(engine::ads::VideoAdsPlacementId, std::move(options));
    return;
  }

  // No video to show (none loaded, or one is playing): the player's click is refused, which is no
  // fault of the program, so a warning; the popup tells the player.
  engine::Debug::LogWarning(AdNotReadyLogText);
  OpenRewardPopup(*this);
  rewardSound->SetActive(true);
  Require<AudioSource>(rewardSound).Play();
  SetRewardPopupText(*this, AdNotReadyText);
}

// The coin video's result: 100 coins for a video watched to the end (code 2), nothing otherwise.
void MainGameController::OnAdShowResult(int result) {
  if (result != static_cast<int>(engine::ads::ShowResult::Finished)) return;
  Require<Animator>(messagePopup).SetBool(MainPopupOpenBool, false);
  OpenRewardPopup(*this);
  SetRewardPopupText(*this, AdRewardText);
  CoinWallet::Earn(kVideoCoins);
  messageBackdrop->SetActive(false);
}

}  // namespace game
