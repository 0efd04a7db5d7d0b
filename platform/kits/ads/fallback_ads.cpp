/*
 * Imitates an ad network with a set of the location names that hold an interstitial. Caching adds
 * a name when its queued delivery runs, whereas showing removes it at once and leaves only the
 * logged outcome to a delivery.
 */
#include "platform/kits/ads/fallback_ads.h"

#include <fmt/format.h>

#include <set>
#include <string>

#include "platform/kits/kit_delivery.h"
#include "platform/kits/kit_log.h"
#include "platform/kits/kit_switches.h"

namespace engine::ads {
namespace {

// The transparent std::less<> lets find and contains take a string_view without building a string.
std::set<std::string, std::less<>>& Cached() {
  static std::set<std::string, std::less<>> cached;
  return cached;
}

}  // namespace

void FallbackAds::cacheInterstitial(std::string_view location) {
  KitLog::RecordCall(fmt::format("FallbackAds.cacheInterstitial location={}", location));
  // Read at the call, so flipping the switch before the delivery does not alter this result.
  const bool available = KitSwitches::Current().fallbackCacheAvailable;
  // The lambda owns a copy of the name, since the caller's view may be gone by the time it runs.
  detail::QueueKitDelivery(1, [location = std::string(location), available] {
    if (available) {
      Cached().insert(location);
      KitLog::RecordEvent(fmt::format("FallbackAds.DidCacheInterstitial location={}", location));
    } else {
      KitLog::RecordEvent(fmt::format("FallbackAds.DidFailToLoadInterstitial location={}", location));
    }
  });
}

void FallbackAds::showInterstitial(std::string_view location) {
  auto found = Cached().find(location);
  const bool cached = found != Cached().end();
  // Taken out before the delivery, so a second show in the same frame finds nothing and reports a
  // failure.
  if (cached) Cached().erase(found);
  KitLog::RecordCall(
      fmt::format("FallbackAds.showInterstitial location={}{}", location, cached ? "" : " -> none"));
  detail::QueueKitDelivery(1, [location = std::string(location), cached] {
    KitLog::RecordEvent(fmt::format("FallbackAds.{} location={}",
                                    cached ? "DidDisplayInterstitial" : "DidFailToLoadInterstitial",
                                    location));
  });
}

bool FallbackAds::hasInterstitial(std::string_view location) {
  const bool has = Cached().contains(location);
  KitLog::RecordCall(fmt::format("FallbackAds.hasInterstitial location={} -> {}", location, has));
  return has;
}

void FallbackAds::ResetForTests() { Cached().clear(); }

}  // namespace engine::ads
