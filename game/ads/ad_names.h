#pragma once
// The advertisement manager's log texts and the error lines of the manager look-up. The kits'
// identifiers are in platform/kits/ad_settings.h; texts the controller shares are in
// controller_names.h.

#include <string_view>

namespace game {

// Look-up failures (followed by the missing name).
inline constexpr std::string_view AdManagerObjectMissingText = "advertisement skipped: no object named ";
inline constexpr std::string_view AdManagerComponentMissingText =
    "advertisement skipped: no RewardedAdManager on the object ";

// The rewarded video was asked to show before it was ready.
inline constexpr std::string_view RewardedNotReadyLogText = "rewarded video is not ready yet";
// Between the reward amount and the reward type.
inline constexpr std::string_view LogSeparatorText = " ";

// Interstitial events.
inline constexpr std::string_view InterstitialLoadedLogText = "interstitial loaded";
inline constexpr std::string_view InterstitialFailedLogPrefix = "interstitial failed to load: ";
inline constexpr std::string_view InterstitialOpenedLogText = "interstitial opened";
inline constexpr std::string_view InterstitialClosedLogText = "interstitial closed";
inline constexpr std::string_view InterstitialLeftLogText = "interstitial left the application";

// Rewarded-video events.
inline constexpr std::string_view RewardedLoadedLogText = "rewarded video loaded";
inline constexpr std::string_view RewardedFailedLogPrefix = "rewarded video failed to load: ";
inline constexpr std::string_view RewardedOpenedLogText = "rewarded video opened";
inline constexpr std::string_view RewardedStartedLogText = "rewarded video started playing";
inline constexpr std::string_view RewardedLogPrefix = "rewarded video rewarded: ";
inline constexpr std::string_view RewardedClosedLogText = "rewarded video closed";
inline constexpr std::string_view RewardedLeftLogText = "rewarded video left the application";

// Banner events.
inline constexpr std::string_view BannerLoadedLogText = "banner loaded";
inline constexpr std::string_view BannerFailedLogPrefix = "banner failed to load: ";
inline constexpr std::string_view BannerOpenedLogText = "banner opened";
inline constexpr std::string_view BannerClosedLogText = "banner closed";
inline constexpr std::string_view BannerLeftLogText = "banner left the application";

// Native express view events.
inline constexpr std::string_view NativeAdLoadedLogText = "native express ad loaded";
inline constexpr std::string_view NativeAdFailedLogPrefix = "native express ad failed to load: ";
inline constexpr std::string_view NativeAdOpenedLogText = "native express ad opened";
inline constexpr std::string_view NativeAdClosedLogText = "native express ad closed";
inline constexpr std::string_view NativeAdLeftLogText = "native express ad left the application";

// The coin video's result arrived after the controller that asked for it was gone.
inline constexpr std::string_view AdResultControllerGoneText =
    "coin video result ignored: the game controller is gone; result ";

}  // namespace game
