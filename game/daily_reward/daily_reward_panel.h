#pragma once
// DailyRewardPanel: the daily reward's screen part. Every frame it shows the countdown of
// DailyRewardTimer::Instance() (or the ready caption) on its button; a claim while the reward is
// ready draws the amount, restarts the timer, pays the coins and opens the reward presentation
// (gift, then the opened state, then the amount's text).
//
// Without a live Instance the refresh and the claim end with MissingReferenceError and change
// nothing. Missing scene objects end a step at the first one; the steps before it stay done (a
// claim whose popup is missing has already paid and restarted the timer).

#include <tuple>

#include "game/common/format_memo.h"
#include "game/daily_reward/daily_reward_timer.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"

namespace game {

class DailyRewardPanel : public engine::Script {
 public:
  ENGINE_COMPONENT(DailyRewardPanel)

  // --- scene references
  // Supplies the reward range and the interval of a claim. In a scene loaded after the first it is
  // that scene's copy, which destroyed itself on waking: the claim then reads the same settings
  // from DailyRewardTimer::Instance() (the timer that took the copy's place).
  engine::Ref<DailyRewardTimer> timer;
  engine::Ref<engine::Text> countdownText;
  // The countdown is refreshed only while this object is itself active.
  engine::Ref<engine::GameObject> countdownObject;
  // Its animator bool DailyRewardReadyBool is true while the reward is ready.
  engine::Ref<engine::GameObject> claimButton;
  // Child 0 carries the Text that announces the amount.
  engine::Ref<engine::GameObject> rewardTextObject;
  // Child 0: the gift (audio source, animator bool DailyRewardGiftBool); child 1: the opened state.
  engine::Ref<engine::GameObject> rewardPopup;
  // Holds the claim button; hidden on a claim.
  engine::Ref<engine::GameObject> claimPanel;

  // --- values
  int reward = 0;  // the amount of the last claim

  // The countdown refresh: caption and ready flag, every frame (frozen by disableDailyReward).
  void Update() override;
  // The claim button: acts only while the Instance's Remaining() is zero or below. The restarted
  // timer and the paid coins are both saved to the store's file at once.
  void OnClaimClicked();
  // The gift: plays its sound, swaps to the opened state, shows the amount 2.5 s later.
  void CloseClaimedPopup();
  // Puts DailyRewardTextPrefix + reward + DailyRewardTextSuffix on the reward text and shows it.
  void ShowRewardText();

  // The amount a draw pays: rounded to the nearest integer (halves to even), then down to a
  // multiple of 5 (toward zero).
  [[nodiscard]] static int RewardFromDraw(float draw);

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }

 private:
  [[nodiscard]] const DailyRewardTimer& Settings() const;

  // The caption of the last (ready, hours, minutes, seconds) shown.
  FormatMemo<std::tuple<bool, int, int, int>> countdown_;
};

}  // namespace game
