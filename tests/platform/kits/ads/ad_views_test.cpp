/*
 * Drives a native ad view and a banner from creation to Destroy and compares the calls they leave
 * in the kit log. No events are expected from either of them.
 */
#include "platform/kits/ads/ad_views.h"

#include "platform/kits/kit_log.h"
#include "platform/runtime/log.h"
#include "tests/platform/kits/kit_fixture.h"

namespace engine::testing {
namespace {

using AdViewsTest = KitTest;

TEST_F(AdViewsTest, ViewsOnlyRecordTheirCallsAndRefuseUseAfterDestroy) {
  ads::NativeAdView view("native-unit");
  view.Show();
  EXPECT_TRUE(view.visible());
  view.Hide();
  view.Destroy();
  // A call after Destroy is still logged, but it gives a warning and leaves the view hidden.
  view.Show();
  EXPECT_FALSE(view.visible());
  EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "destroyed"));
  ads::Banner banner("banner-unit");
  banner.Destroy();
  EXPECT_EQ(
      KitLog::Calls(),
      (std::vector<std::string>{"NativeAdView.New unit=native-unit", "NativeAdView.Show unit=native-unit",
                                "NativeAdView.Hide unit=native-unit", "NativeAdView.Destroy unit=native-unit",
                                "NativeAdView.Show unit=native-unit", "Banner.New unit=banner-unit",
                                "Banner.Destroy unit=banner-unit"}));
  EXPECT_TRUE(KitLog::Events().empty());
}

}  // namespace
}  // namespace engine::testing
