/*
 * Runs the game's interstitials and rewarded video through the ad plug-in and logs their events.
 * Awake settles which instance stays, and Start fetches the shared rewarded video and subscribes
 * to it. Each interstitial request creates a new object, which is kept in interstitials_ with its
 * handlers while someone else still holds it. Showing relies on IsReady at that moment, not on the
 * events, whose handlers change no state. OnDestroy lets go of the subscriptions.
 */
#include "game/ads/rewarded_ad_manager.h"

#include <fmt/format.h>

#include "game/ads/ad_names.h"
#include "platform/kits/ad_settings.h"
#include "platform/kits/ads/fallback_ads.h"
#include "platform/loop/time.h"
#include "platform/object/game_object.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace game {

using engine::ads::FallbackAds;
using engine::ads::Interstitial;
using engine::ads::RewardedVideo;
using engine::Debug::Log;

namespace {

// Awake, Instance and ResetStatics share this one reference. As a function-local static it is
// built on first use, so it does not depend on the initialisation order of other files.
engine::Ref<RewardedAdManager>& TheInstance() {
  static engine::Ref<RewardedAdManager> instance;
  return instance;
}

// Kept outside the component so that the id can be set before a manager exists.
// RequestRewardedVideo reads it on each call, so a change takes effect with the next request.
std::string& RewardedUnitId() {
  static std::string unitId;
  return unitId;
}

}  // namespace

RewardedAdManager::~RewardedAdManager() = default;

engine::Ref<RewardedAdManager> RewardedAdManager::Instance() { return TheInstance(); }

// The assignment copies the characters, so the caller's buffer need not outlive the call.
void RewardedAdManager::set_RewardedAdUnitId(std::string_view adUnitId) { RewardedUnitId() = adUnitId; }

// Drops the reference without destroying the object; the next component to run Awake becomes the
// instance.
void RewardedAdManager::ResetStatics() {
  TheInstance() = nullptr;
  RewardedUnitId().clear();
}

void RewardedAdManager::Awake() {
  engine::Ref<engine::Object> object(&gameObject());
  if (!TheInstance()) {
    TheInstance() = this;
    engine::Object::DontDestroyOnLoad(object);
  } else {
    // The immediate form removes the copy before its Start could subscribe to the rewarded video a
    // second time. Keep this the last action of Awake, since the component goes with its object.
    engine::Object::DestroyImmediate(object);
  }
}

void RewardedAdManager::Start() {
  // Cached ahead of time for ShowInterstitial, which turns to this location when the requested
  // interstitial is not ready.
  FallbackAds::cacheInterstitial(engine::ads::FallbackAdLocation);
  // The pointer is null until this line, which is why the two rewarded-video methods test it.
  rewardedVideo = &RewardedVideo::Instance();
  // Fills all seven slots of videoHandlers_; a further event needs a larger array in the header.
  videoHandlers_ = {
      rewardedVideo->AdReceived.Subscribe(this, &RewardedAdManager::OnRewardedLoaded),
      rewardedVideo->AdFailed.Subscribe(this, &RewardedAdManager::OnRewardedFailedToLoad),
      rewardedVideo->Opened.Subscribe(this, &RewardedAdManager::OnRewardedOpened),
      rewardedVideo->Started.Subscribe(this, &RewardedAdManager::OnRewardedStarted),
      rewardedVideo->Rewarded.Subscribe(this, &RewardedAdManager::OnRewarded),
      rewardedVideo->Closed.Subscribe(this, &RewardedAdManager::OnRewardedClosed),
      rewardedVideo->WillLeave.Subscribe(this, &RewardedAdManager::OnRewardedLeftApplication),
  };
}

void RewardedAdManager::Update() {
  // Moves a tenth of the way to the latest frame time: from 0, two frames of 0.02 s give 0.002 and
  // then 0.0038. The weight is per frame, not per second, so the value settles faster at high
  // frame rates.
  smoothedDeltaTime += (engine::Time::deltaTime() - smoothedDeltaTime) * 0.1f;
}

// The kit events outlive this component (the rewarded video lives for the whole run, a dropped
// interstitial while its results are on the way), so the handlers go with it.
void RewardedAdManager::OnDestroy() { Unsubscribe(); }

void RewardedAdManager::Unsubscribe() {
  for (engine::EventSubscription& handler : videoHandlers_) handler.Disconnect();
  // Each entry destroys its handlers before it releases its ad, because members are destroyed in
  // reverse order of declaration. The interstitial member still holds the latest ad afterwards.
  interstitials_.clear();
}

// Static and built afresh for each call, so interstitial and rewarded-video requests carry the
// same settings and share no builder state.
engine::ads::AdRequest RewardedAdManager::CreateAdRequest() {
  engine::ads::RequestBuilder builder;
  builder.AddTestDevice(engine::ads::TestDeviceIdA)
      .AddTestDevice(engine::ads::TestDeviceIdB)
      .AddKeyword(engine::ads::AdRequestKeyword)
      .SetGender(engine::ads::Gender::Male)
      .SetBirthday(engine::DateTime(1985, 1, 1))
      .SetChildDirectedTag(false)
      .AddExtra(engine::ads::AdRequestExtraKey, engine::ads::AdRequestExtraValue);
  return builder.Build();
}

void RewardedAdManager::RequestInterstitial() {
  // This assignment also releases the member's hold on the previous interstitial, leaving the list
  // and any pending work as its possible owners.
  interstitial = Interstitial::Create(std::string(engine::ads::InterstitialAdUnitId));
  Subscribed& subscribed = interstitials_.emplace_back();
  subscribed.ad = interstitial;
  // Subscribing comes before Load so that a result delivered early still finds its handlers.
  subscribed.handlers = {
      interstitial->AdReceived.Subscribe(this, &RewardedAdManager::OnInterstitialLoaded),
      interstitial->AdFailed.Subscribe(this, &RewardedAdManager::OnInterstitialFailedToLoad),
      interstitial->WillPresent.Subscribe(this, &RewardedAdManager::OnInterstitialOpened),
      interstitial->DidDismiss.Subscribe(this, &RewardedAdManager::OnInterstitialClosed),
      interstitial->WillLeave.Subscribe(this, &RewardedAdManager::OnInterstitialLeftApplication),
  };
  // Runs after the swap, when a finished predecessor has fallen from two owners (member and list)
  // to one and can go. The new interstitial has both owners and stays.
  DropSpentInterstitials();
  interstitial->Load(CreateAdRequest());
}

// A dropped interstitial that only this list still holds has no result on the way: it can never
// raise an event again, so its handlers and the object can go.
void RewardedAdManager::DropSpentInterstitials() {
  // A count of 1 means the list is the sole owner. The test holds only while no other thread is
  // copying or releasing the pointer.
  interstitials_.remove_if([](const Subscribed& s) { return s.ad.use_count() == 1; });
}

void RewardedAdManager::ShowInterstitial() {
  // Without a request even the fallback is not shown.
  if (!interstitial) return;
  if (interstitial->IsReady()) {
    interstitial->Show();
  } else {
    FallbackAds::showInterstitial(engine::ads::FallbackAdLocation);
  }
}

void RewardedAdManager::RequestRewardedVideo() {
  if (!rewardedVideo) {
    engine::Debug::LogWarning(fmt::format("{}: the rewarded video is requested before Start", ToString()));
    return;
  }
  // The unit id is passed on as it stands, empty if set_RewardedAdUnitId has not been called.
  rewardedVideo->Load(CreateAdRequest(), RewardedUnitId());
}

void RewardedAdManager::ShowRewardedVideo() {
  // A call before Start and a video that is still loading end in the same log line.
  if (rewardedVideo && rewardedVideo->IsReady()) {
    rewardedVideo->Show();
  } else {
    Log(RewardedNotReadyLogText);
  }
}

void RewardedAdManager::ShowBanner() {
  if (nativeAdView) nativeAdView->Show();
}

void RewardedAdManager::HideBanner() {
  if (nativeAdView) nativeAdView->Hide();
}

void RewardedAdManager::DestroyBanner() {
  // The pointer stays set after Destroy, so later ShowBanner and HideBanner calls are still
  // forwarded to the view.
  if (nativeAdView) nativeAdView->Destroy();
}

void RewardedAdManager::DestroyInterstitial() {
  if (bannerView) bannerView->Destroy();
}

namespace {

// Adds no separator of its own, so a prefix has to end with its own colon and space, as the four
// failure prefixes do.
void LogFailure(std::string_view prefix, const std::string& message) {
  Log(fmt::format("{}{}", prefix, message));
}

}  // namespace

void RewardedAdManager::OnInterstitialLoaded() { Log(InterstitialLoadedLogText); }
void RewardedAdManager::OnInterstitialFailedToLoad(const std::string& message) {
  LogFailure(InterstitialFailedLogPrefix, message);
}
void RewardedAdManager::OnInterstitialOpened() { Log(InterstitialOpenedLogText); }
void RewardedAdManager::OnInterstitialClosed() { Log(InterstitialClosedLogText); }
void RewardedAdManager::OnInterstitialLeftApplication() { Log(InterstitialLeftLogText); }

// These handlers start no new request after a failure or a close; the next video has to be asked
// for through RequestRewardedVideo.
void RewardedAdManager::OnRewardedLoaded() { Log(RewardedLoadedLogText); }
void RewardedAdManager::OnRewardedFailedToLoad(const std::string& message) {
  LogFailure(RewardedFailedLogPrefix, message);
}
void RewardedAdManager::OnRewardedOpened() { Log(RewardedOpenedLogText); }
void RewardedAdManager::OnRewardedStarted() { Log(RewardedStartedLogText); }
// Only logs the reward and grants nothing. An amount whose text is 10 and a type of coins give
// "rewarded video rewarded: 10 coins".
void RewardedAdManager::OnRewarded(const engine::ads::Reward& reward) {
  Log(fmt::format("{}{}{}{}", RewardedLogPrefix, engine::ToText(reward.amount), LogSeparatorText,
                  reward.type));
}
void RewardedAdManager::OnRewardedClosed() { Log(RewardedClosedLogText); }
void RewardedAdManager::OnRewardedLeftApplication() { Log(RewardedLeftLogText); }

void RewardedAdManager::OnBannerLoaded() { Log(BannerLoadedLogText); }
void RewardedAdManager::OnBannerFailedToLoad(const std::string& message) {
  LogFailure(BannerFailedLogPrefix, message);
}
void RewardedAdManager::OnBannerOpened() { Log(BannerOpenedLogText); }
void RewardedAdManager::OnBannerClosed() { Log(BannerClosedLogText); }
void RewardedAdManager::OnBannerLeftApplication() { Log(BannerLeftLogText); }

void RewardedAdManager::OnNativeAdLoaded() { Log(NativeAdLoadedLogText); }
void RewardedAdManager::OnNativeAdFailedToLoad(const std::string& message) {
  LogFailure(NativeAdFailedLogPrefix, message);
}
void RewardedAdManager::OnNativeAdOpened() { Log(NativeAdOpenedLogText); }
void RewardedAdManager::OnNativeAdClosed() { Log(NativeAdClosedLogText); }
void RewardedAdManager::OnNativeAdLeftApplication() { Log(NativeAdLeftLogText); }

// The quoted text is the key a caller uses, so renaming a method must leave its string alone or
// calls by the old name no longer match. The table is built once, on first use.
const engine::MethodTable& RewardedAdManager::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<RewardedAdManager>()
          .Add("RequestInterstitial", &RewardedAdManager::RequestInterstitial)
          .Add("ShowInterstitial", &RewardedAdManager::ShowInterstitial)
          .Add("RequestRewardedVideo", &RewardedAdManager::RequestRewardedVideo)
          .Add("ShowRewardedVideo", &RewardedAdManager::ShowRewardedVideo)
          .Add("ShowBanner", &RewardedAdManager::ShowBanner)
          .Add("HideBanner", &RewardedAdManager::HideBanner)
          .Add("DestroyBanner", &RewardedAdManager::DestroyBanner)
          .Add("DestroyInterstitial", &RewardedAdManager::DestroyInterstitial);
  return table;
}

}  // namespace game
