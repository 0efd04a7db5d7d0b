/*
 * Simulates the one rewarded video that the whole program shares, from load through show and
 * optional reward to close. Load and Show set the state at once and queue member functions through
 * Deliver, which later skips those belonging to an outdated load. A video can be shown once per
 * load, because Show needs the Ready state and Close returns to Idle.
 */
#include "platform/kits/ads/rewarded_video.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/kits/kit_delivery.h"
#include "platform/kits/kit_log.h"
#include "platform/kits/kit_switches.h"
#include "platform/runtime/log.h"

namespace engine::ads {

// The static object lives until the program exits, so the deliveries can hold a bare this pointer.
RewardedVideo& RewardedVideo::Instance() {
  static RewardedVideo video;
  return video;
}

// A load result runs only for the load still under way.
void RewardedVideo::Deliver(int frames, Step step, double seconds) {
  detail::QueueKitDelivery(
      frames,
      [this, step, load = load_] {
        // Compares the number captured at queueing with the current one: a step queued under load
        // 1 does nothing once load_ is 2.
        if (load == load_) (this->*step)();
      },
      seconds);
}

void RewardedVideo::Load(const AdRequest& /*request*/, std::string_view adUnitId) {
  KitLog::RecordCall(fmt::format("RewardedVideo.Load unit={}", adUnitId));
  if (state_ == State::Showing) {
    Debug::LogWarning("RewardedVideo.Load refused: a video is playing");
    return;
  }
  const KitSwitches& switches = KitSwitches::Current();
  state_ = State::Loading;
  // Outdates the steps of the previous load, and has to happen before Deliver captures the number.
  ++load_;
  adUnitId_ = adUnitId;
  failure_ = adUnitId.empty() ? std::string("no ad unit id") : switches.rewardedFailure.value_or("");
  Deliver(switches.rewardedLoadFrames,
          failure_.empty() ? &RewardedVideo::FinishLoad : &RewardedVideo::FailLoad);
}

bool RewardedVideo::IsReady() const {
  const bool ready = state_ == State::Ready;
  KitLog::RecordCall(fmt::format("RewardedVideo.IsReady -> {}", ready));
  return ready;
}

void RewardedVideo::Show() {
  if (state_ != State::Ready) {
    KitLog::RecordCall("RewardedVideo.Show -> not ready");
    Debug::LogWarning("RewardedVideo.Show: no video is ready");
    return;
  }
  KitLog::RecordCall(fmt::format("RewardedVideo.Show unit={}", adUnitId_));
  const KitSwitches& switches = KitSwitches::Current();
  state_ = State::Showing;
  // The reward is fixed when the show begins, so switches changed during playback do not affect
  // it.
  reward_ = Reward{switches.rewardType, switches.rewardAmount};
  // Closing comes at least one frame after opening: adScreenFrames of 0 gives 2, and 5 gives 6.
  const int closeFrames = 1 + std::max(switches.adScreenFrames, 1);
  Deliver(1, &RewardedVideo::Open);
  Deliver(1, &RewardedVideo::Start);
  if (switches.adsLeaveApplication) Deliver(1, &RewardedVideo::Leave);
  // Queued ahead of Close with the same frames and seconds; when the video is not watched to the
  // end, only Close is queued.
  if (switches.rewardedWatchedToEnd)
    Deliver(closeFrames, &RewardedVideo::GrantReward, switches.videoPlaySeconds);
  Deliver(closeFrames, &RewardedVideo::Close, switches.videoPlaySeconds);
}

void RewardedVideo::ResetForTests() {
  AdReceived.Clear();
  AdFailed.Clear();
  Opened.Clear();
  Started.Clear();
  Rewarded.Clear();
  Closed.Clear();
  WillLeave.Clear();
  // Raised rather than set back to 0, because a restarted count could reach the number an old
  // delivery still holds and let it run.
  ++load_;  // drops results still queued
  adUnitId_.clear();
  failure_.clear();
  state_ = State::Idle;
}

void RewardedVideo::FinishLoad() {
  if (state_ != State::Loading) return;
  // Ready before the event, so a handler of AdReceived can show the video at once.
  state_ = State::Ready;
  KitLog::RecordEvent(fmt::format("RewardedVideo.AdReceived unit={}", adUnitId_));
  AdReceived.Raise();
}

void RewardedVideo::FailLoad() {
  if (state_ != State::Loading) return;
  state_ = State::Idle;
  // Copied because a handler may call Load, which rewrites failure_ during the raise.
  const std::string message = failure_;
  KitLog::RecordEvent(fmt::format("RewardedVideo.AdFailed unit={} message={}", adUnitId_, message));
  AdFailed.Raise(message);
}

void RewardedVideo::Open() {
  KitLog::RecordEvent(fmt::format("RewardedVideo.Opened unit={}", adUnitId_));
  Opened.Raise();
}

void RewardedVideo::Start() {
  KitLog::RecordEvent(fmt::format("RewardedVideo.Started unit={}", adUnitId_));
  Started.Raise();
}

void RewardedVideo::Leave() {
  KitLog::RecordEvent(fmt::format("RewardedVideo.WillLeave unit={}", adUnitId_));
  WillLeave.Raise();
}

void RewardedVideo::GrantReward() {
  KitLog::RecordEvent(fmt::format("RewardedVideo.Rewarded unit={} type={} amount={}", adUnitId_, reward_.type,
                                  reward_.amount));
  // Handlers work from a local copy, apart from the member that the next Show overwrites.
  const Reward reward = reward_;
  Rewarded.Raise(reward);
}

void RewardedVideo::Close() {
  // Leaves Showing before the event, so a Closed handler can already load the next video.
  state_ = State::Idle;
  KitLog::RecordEvent(fmt::format("RewardedVideo.Closed unit={}", adUnitId_));
  Closed.Raise();
}

}  // namespace engine::ads
