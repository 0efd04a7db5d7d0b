/*
 * Checks that the ads-removed query follows its switch and logs each call with its answer.
 */
#include "platform/kits/ads/mobile_services.h"

#include "platform/kits/kit_log.h"
#include "platform/kits/kit_switches.h"
#include "tests/platform/kits/kit_fixture.h"

namespace engine::testing {
namespace {

using MobileServicesTest = KitTest;

TEST_F(MobileServicesTest, AdsRemovedFollowsItsSwitchAndEveryQueryIsLogged) {
  EXPECT_FALSE(ads::MobileServicesAds::IsAdRemoved());
  KitSwitches::Current().adsRemoved = true;
  EXPECT_TRUE(ads::MobileServicesAds::IsAdRemoved());
  EXPECT_EQ(KitLog::Calls(), (std::vector<std::string>{"MobileServicesAds.IsAdRemoved -> false",
                                                       "MobileServicesAds.IsAdRemoved -> true"}));
  // The reset puts the switch back to its default, so the next query answers false again without
  // the test clearing it.
  ResetKitsForTests();
  EXPECT_FALSE(ads::MobileServicesAds::IsAdRemoved());
}

}  // namespace
}  // namespace engine::testing
