#pragma once
// Stand-in for the mobile-services kit: only its advertisements-removed state, which is
// KitSwitches::adsRemoved (set by tests, or by the program for a player who bought the removal).

namespace engine::ads {

class MobileServicesAds {
 public:
  MobileServicesAds() = delete;

  // True when the player has had advertisements removed.
  [[nodiscard]] static bool IsAdRemoved();
};

}  // namespace engine::ads
