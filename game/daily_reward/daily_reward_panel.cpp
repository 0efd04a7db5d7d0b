/*
 * Turns the shared timer's remaining time into a caption and a ready flag, and runs a claim in
 * three separately triggered steps. OnClaimClicked fixes the amount in reward, pays it and opens
 * the popup on its gift. CloseClaimedPopup swaps the gift for the opened state and schedules
 * ShowRewardText, which prints the stored amount. The coins are paid in the first step, so the
 * later two are presentation only.
 */
#include "game/daily_reward/daily_reward_panel.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "game/daily_reward/daily_reward_names.h"
#include "game/daily_reward/daily_reward_timer.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/text.h"

namespace game {

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;

constexpr int kRewardStep = 5;

void SetReadyBool(const Ref<GameObject>& claimButton, bool ready) {
  Require<engine::Animator>(claimButton).SetBool(DailyRewardReadyBool, ready);
}

}  // namespace

void DailyRewardPanel::Update() {
  const DailyRewardTimer& instance = *DailyRewardTimer::Instance();
  if (instance.disableDailyReward) return;
  if (!countdownObject->activeSelf()) return;
  const engine::TimeSpan remaining = instance.Remaining();
  const bool ready = remaining <= engine::TimeSpan::Zero;
  // Hours() leaves out whole days: with 26 hours left the caption reads 02:00:00.
  const int hours = remaining.Hours(), minutes = remaining.Minutes(), seconds = remaining.Seconds();
  // The key lists every value the lambda reads; a new input to the caption must join the key too,
  // or a stale text could be shown.
  countdownText->text = countdown_.Text({ready, hours, minutes, seconds}, [&] {
    return ready ? std::string(DailyRewardReadyText)
                 : engine::Format(DailyRewardCountdownFormat, hours, minutes, seconds);
  });
  SetReadyBool(claimButton, ready);
}

void DailyRewardPanel::OnClaimClicked() {
  DailyRewardTimer& instance = *DailyRewardTimer::Instance();
  if (instance.Remaining() > engine::TimeSpan::Zero) return;
  // Only the range and the interval come from Settings(); the timer tested above and restarted
  // below is the live Instance.
  const DailyRewardTimer& settings = Settings();
  reward = RewardFromDraw(engine::Random::Range(settings.minReward, settings.maxReward));
  SetReadyBool(claimButton, false);
  instance.SetNextReward(settings.hours, settings.minutes, settings.seconds);
  CoinWallet::Earn(reward);
  // The restarted timer is already saved; save the coins with it, so that a run ending without
  // its quit-time save cannot keep the countdown and lose the reward it paid.
  PlayerPrefs::Save();
  claimPanel->SetActive(false);
  rewardPopup->SetActive(true);
  GameObject& gift = Child(rewardPopup, 0);
  gift.SetActive(true);
  Require<engine::Animator>(gift).SetBool(DailyRewardGiftBool, true);
}

void DailyRewardPanel::CloseClaimedPopup() {
  GameObject& gift = Child(rewardPopup, 0);
  Require<engine::AudioSource>(gift).Play();
  gift.SetActive(false);
  Child(rewardPopup, 1).SetActive(true);
  Invoke(&DailyRewardPanel::ShowRewardText, RewardTextDelaySeconds);
}

// Runs later through Invoke without arguments, so the amount has to come from the reward field.
void DailyRewardPanel::ShowRewardText() {
  Require<engine::Text>(Child(rewardTextObject, 0)).text =
      std::string(DailyRewardTextPrefix) + engine::ToText(reward) + std::string(DailyRewardTextSuffix);
  rewardTextObject->SetActive(true);
}

int DailyRewardPanel::RewardFromDraw(float draw) {
  // Integer division drops the remainder: a draw of 37.6 rounds to 38, 38 / 5 is 7, and 35 is
  // paid. With a range of 20 to 50, the full 50 needs a draw of at least 49.5.
  return engine::Mathf::RoundToInt(draw) / kRewardStep * kRewardStep;
}

const DailyRewardTimer& DailyRewardPanel::Settings() const {
  if (const DailyRewardTimer* own = timer.Get()) return *own;
  return *DailyRewardTimer::Instance();
}

const engine::MethodTable& DailyRewardPanel::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<DailyRewardPanel>()
          .Add("OnClaimClicked", &DailyRewardPanel::OnClaimClicked)
          .Add("CloseClaimedPopup", &DailyRewardPanel::CloseClaimedPopup)
          .Add(std::string(ShowRewardTextMethodName), &DailyRewardPanel::ShowRewardText);
  return table;
}

}  // namespace game
