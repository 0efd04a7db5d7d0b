#pragma once
// Stand-in for the fallback advertisement network: interstitials cached and shown by location
// name. Results are not reported to the game; the kit log's Events() shows what happened.
//
//   cacheInterstitial  one kit frame later the location holds an interstitial, when
//                      KitSwitches::fallbackCacheAvailable is set (else nothing is cached).
//   showInterstitial   shows the cached interstitial of the location (next frame it is
//                      displayed and the cache is empty); without one nothing is shown.
//   hasInterstitial    whether the location holds one now.

#include <array>
#include <string_view>

namespace engine::ads {

class FallbackAds {
 public:
  FallbackAds() = delete;

  // The kit's predefined locations; the first is its default.
  static constexpr std::array<std::string_view, 4> kPredefinedLocations = {"Default", "Startup",
                                                                           "Home Screen", "Main Menu"};
  static constexpr std::string_view kDefaultLocation = kPredefinedLocations[0];

  static void cacheInterstitial(std::string_view location);
  static void showInterstitial(std::string_view location);
  [[nodiscard]] static bool hasInterstitial(std::string_view location);

  // Called by ResetKitsForTests: nothing cached.
  static void ResetForTests();
};

}  // namespace engine::ads
