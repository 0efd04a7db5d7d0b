#pragma once
// Every switch of the kit fakes, in one place: what the fake networks and services answer. Tests
// set them before the calls they steer; the program may set them too (for example to run without
// advertisements). Each is read at the moment of the call it steers. Frame counts are kit frames
// (see kit_delivery.h); a count below 1 counts as 1. ResetKitsForTests restores the defaults.

#include <optional>
#include <string>

#include "platform/kits/ads/video_ads.h"

namespace engine {

struct KitSwitches {
  // Ad network, interstitial: frames from Load to AdReceived (or AdFailed), and the failure.
  int interstitialLoadFrames = 1;
  std::optional<std::string> interstitialFailure;  // set: every load fails with this message

  // Ad network, rewarded video: frames from Load to received (or failed), and the failure.
  int rewardedLoadFrames = 1;
  std::optional<std::string> rewardedFailure;
  // Whether a shown video is watched to the end (Rewarded before Closed) and what it pays.
  bool rewardedWatchedToEnd = true;
  std::string rewardType = "coins";
  double rewardAmount = 10.0;

  // Frames a shown ad stays on screen: for the ad network from WillPresent / Opened to
  // DidDismiss / Closed; for the video service from Show to its result. And whether the player
  // taps through an ad-network ad (WillLeave while it shows).
  int adScreenFrames = 1;
  bool adsLeaveApplication = false;
  // Simulated seconds a shown video plays before its end is reported (the rewarded video's
  // reward and close, the video service's result), on top of adScreenFrames. The program sets
  // kVideoPlaySeconds, so a coin video cannot be clicked in without limit; tests keep 0.
  double videoPlaySeconds = 0.0;
  static constexpr double kVideoPlaySeconds = 30.0;

  // Video-advertisement service: readiness of every placement, and the result of a show.
  bool videoReady = true;
  ads::ShowResult videoShowResult = ads::ShowResult::Finished;

  // Mobile-services kit: the player has had advertisements removed.
  bool adsRemoved = false;

  // Fallback network: a cache request fills the location's cache one frame later.
  bool fallbackCacheAvailable = true;

  // The process-wide switches every kit reads.
  [[nodiscard]] static KitSwitches& Current();
};

}  // namespace engine
