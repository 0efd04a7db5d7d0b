#pragma once
// Every advertisement identifier the game passes to the kits, in one place. These are
// configuration, not credentials: plain placeholders that the kit fakes accept as they are. A
// release build for real networks replaces the values here and nowhere else.

#include <string_view>

#include "platform/kits/ads/fallback_ads.h"

namespace engine::ads {

// Ad-network units.
inline constexpr std::string_view InterstitialAdUnitId = "placeholder-interstitial-unit";
inline constexpr std::string_view RewardedAdUnitId = "placeholder-rewarded-unit";

// Targeting of every ad-network request.
inline constexpr std::string_view TestDeviceIdA = "placeholder-test-device-a";
inline constexpr std::string_view TestDeviceIdB = "placeholder-test-device-b";
inline constexpr std::string_view AdRequestKeyword = "pet care";
inline constexpr std::string_view AdRequestExtraKey = "designed_for_families";
inline constexpr std::string_view AdRequestExtraValue = "true";

// Video-advertisement service: the game's id and the coin-video placement.
inline constexpr std::string_view VideoAdsGameId = "placeholder-video-game";
inline constexpr std::string_view VideoAdsPlacementId = "placeholder-coin-video";
inline constexpr bool VideoAdsTestMode = true;

// Fallback network: the location every fallback interstitial uses (the kit's first predefined one).
inline constexpr std::string_view FallbackAdLocation = FallbackAds::kDefaultLocation;

}  // namespace engine::ads
