/*
 * Follows a fallback interstitial through caching, readiness and showing, with the location as the
 * key. Results arrive with a later frame, so the tests step the world between a request and the
 * check of its outcome.
 */
#include "platform/kits/ads/fallback_ads.h"

#include "platform/kits/ad_settings.h"
#include "platform/kits/kit_log.h"
#include "platform/kits/kit_switches.h"
#include "tests/platform/kits/kit_fixture.h"

namespace engine::testing {
namespace {

using ads::FallbackAds;

using FallbackAdsTest = KitTest;

TEST_F(FallbackAdsTest, ACachedInterstitialArrivesNextFrameAndShowingUsesItUp) {
  EXPECT_EQ(ads::FallbackAdLocation, "Default");
  FallbackAds::cacheInterstitial(ads::FallbackAdLocation);
  EXPECT_FALSE(FallbackAds::hasInterstitial(ads::FallbackAdLocation));
  world.Step();
  EXPECT_TRUE(FallbackAds::hasInterstitial(ads::FallbackAdLocation));
  // Showing consumes the cached ad at once, before the next frame; another show needs another
  // cache call.
  FallbackAds::showInterstitial(ads::FallbackAdLocation);
  EXPECT_FALSE(FallbackAds::hasInterstitial(ads::FallbackAdLocation));
  world.Step();
  EXPECT_EQ(KitLog::Events(),
            (std::vector<std::string>{"FallbackAds.DidCacheInterstitial location=Default",
                                      "FallbackAds.DidDisplayInterstitial location=Default"}));
}

TEST_F(FallbackAdsTest, WithoutACacheNothingIsShown) {
  KitSwitches::Current().fallbackCacheAvailable = false;
  FallbackAds::cacheInterstitial(ads::FallbackAdLocation);
  world.Step();
  EXPECT_FALSE(FallbackAds::hasInterstitial(ads::FallbackAdLocation));
  FallbackAds::showInterstitial(ads::FallbackAdLocation);
  world.Step();
  // The failure must still be last after the attempt to show, which proves that no display event
  // followed it.
  EXPECT_EQ(KitLog::Events().back(), "FallbackAds.DidFailToLoadInterstitial location=Default");
}

}  // namespace
}  // namespace engine::testing
