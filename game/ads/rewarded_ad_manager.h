#pragma once
// RewardedAdManager: the game's one advertisement component, on the object named
// AdManagerObjectName. The first instance lives for the whole run (kept across scene loads); a
// later copy destroys its own object in Awake, before it ever starts. It wraps the ad-network
// plug-in: interstitials between activities (with the fallback network when none is ready), the
// rewarded video, and forwarders for a banner and a native express view.
//
// Callers find it with FindAdManager() (ad_manager_lookup.h) and call RequestInterstitial and
// ShowInterstitial. Every kit result arrives as an event on the main thread; the handlers below
// only write one information line to the log.

#include <array>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/kits/ads/ad_network.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/runtime/event.h"

namespace game {

class RewardedAdManager : public engine::Script {
 public:
  ENGINE_COMPONENT(RewardedAdManager)

  RewardedAdManager() = default;
  ~RewardedAdManager() override;

  // --- fields
  // No code creates the two views; scene code may set them for the forwarders below.
  std::unique_ptr<engine::ads::Banner> bannerView;
  // The interstitial of the latest request; none before the first.
  std::shared_ptr<engine::ads::Interstitial> interstitial;
  std::unique_ptr<engine::ads::NativeAdView> nativeAdView;
  // The plug-in's shared rewarded video, fetched in Start.
  engine::ads::RewardedVideo* rewardedVideo = nullptr;
  // The frame time in seconds, smoothed each frame (10 % toward the latest).
  float smoothedDeltaTime = 0.0f;

  // --- statics
  // The one live instance (none before the first Awake, or once it is destroyed).
  [[nodiscard]] static engine::Ref<RewardedAdManager> Instance();
  // The rewarded video's ad-unit id; empty until set.
  static void set_RewardedAdUnitId(std::string_view adUnitId);

  // --- engine messages
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Every ad-network request of the game: fixed test devices, keyword, targeting and extra.
  [[nodiscard]] static engine::ads::AdRequest CreateAdRequest();

  // A fresh interstitial for InterstitialAdUnitId, subscribed and loading; the previous one is
  // dropped (not destroyed) and may still deliver its results.
  void RequestInterstitial();
  // Shows the requested interstitial when it is ready, else a fallback-network interstitial;
  // does nothing when none has been requested.
  void ShowInterstitial();

  void RequestRewardedVideo();
  // Shows the rewarded video when ready, else logs RewardedNotReadyLogText.
  void ShowRewardedVideo();

  // Forwarders for scene buttons; each does nothing while its view is absent.
  void ShowBanner();           // shows nativeAdView
  void HideBanner();           // hides nativeAdView
  void DestroyBanner();        // destroys nativeAdView
  void DestroyInterstitial();  // destroys bannerView

  // --- event handlers: one information line each
  void OnInterstitialLoaded();
  void OnInterstitialFailedToLoad(const std::string& message);
  void OnInterstitialOpened();
  void OnInterstitialClosed();
  void OnInterstitialLeftApplication();

  void OnRewardedLoaded();
  void OnRewardedFailedToLoad(const std::string& message);
  void OnRewardedOpened();
  void OnRewardedStarted();
  void OnRewarded(const engine::ads::Reward& reward);
  void OnRewardedClosed();
  void OnRewardedLeftApplication();

  void OnBannerLoaded();
  void OnBannerFailedToLoad(const std::string& message);
  void OnBannerOpened();
  void OnBannerClosed();
  void OnBannerLeftApplication();

  void OnNativeAdLoaded();
  void OnNativeAdFailedToLoad(const std::string& message);
  void OnNativeAdOpened();
  void OnNativeAdClosed();
  void OnNativeAdLeftApplication();

  // Callable by name from scene buttons.
  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }

  // Clears Instance and the rewarded ad-unit id (tests).
  static void ResetStatics();

 private:
  // An interstitial this manager subscribed to, held until it can deliver nothing more, so
  // its handlers can be removed before the manager goes.
  struct Subscribed {
    std::shared_ptr<engine::ads::Interstitial> ad;
    std::array<engine::EventSubscription, 5> handlers;
  };

  void DropSpentInterstitials();
  void Unsubscribe();

  std::list<Subscribed> interstitials_;
  std::array<engine::EventSubscription, 7> videoHandlers_;
};

}  // namespace game
