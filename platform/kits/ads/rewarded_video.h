#pragma once
// Stand-in for the ad network's rewarded video: one shared object for the whole run.
//
// Every result comes as one of its events, at the start of a later frame (main thread):
//   Load(request, unitId)  after KitSwitches::rewardedLoadFrames frames: AdReceived (now ready),
//                          or AdFailed(message) when KitSwitches::rewardedFailure is set or the
//                          unit id is empty. A new Load replaces a load under way; refused
//                          (warning) while a video plays.
//   Show()                 when ready: next frame Opened, Started (then WillLeave if
//                          KitSwitches::adsLeaveApplication); KitSwitches::adScreenFrames frames
//                          and KitSwitches::videoPlaySeconds later Rewarded (when
//                          KitSwitches::rewardedWatchedToEnd) and Closed.
//                          IsReady is false from the Show on. Not ready: a warning, nothing.
// Handlers must be removed before their target goes (the object outlives every scene);
// ResetKitsForTests removes them all.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/kits/ads/ad_request.h"
#include "platform/runtime/event.h"

namespace engine::ads {

struct Reward {
  std::string type;
  double amount = 0;
};

class RewardedVideo {
 public:
  [[nodiscard]] static RewardedVideo& Instance();
  RewardedVideo(const RewardedVideo&) = delete;
  RewardedVideo& operator=(const RewardedVideo&) = delete;

  Event<> AdReceived;
  Event<const std::string&> AdFailed;  // the network's failure message
  Event<> Opened;
  Event<> Started;
  Event<const Reward&> Rewarded;
  Event<> Closed;
  Event<> WillLeave;

  void Load(const AdRequest& request, std::string_view adUnitId);
  [[nodiscard]] bool IsReady() const;
  void Show();

  // Called by ResetKitsForTests: idle, no handlers.
  void ResetForTests();

 private:
  RewardedVideo() = default;

  enum class State { Idle, Loading, Ready, Showing };
  using Step = void (RewardedVideo::*)();

  void Deliver(int frames, Step step, double seconds = 0.0);
  void FinishLoad();
  void FailLoad();
  void Open();
  void Start();
  void Leave();
  void GrantReward();
  void Close();

  std::uint64_t load_ = 0;
  std::string adUnitId_;
  std::string failure_;
  Reward reward_;  // of the video on screen
  State state_ = State::Idle;
};

}  // namespace engine::ads
