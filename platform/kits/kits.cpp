/*
 * Ties the kits to the engine's frame start and resets their shared state between tests.
 */
#include "platform/kits/kits.h"

#include "platform/kits/ads/fallback_ads.h"
#include "platform/kits/ads/rewarded_video.h"
#include "platform/kits/ads/video_ads.h"
#include "platform/kits/kit_delivery.h"
#include "platform/kits/kit_log.h"
#include "platform/kits/kit_switches.h"
#include "platform/kits/touchkit/touch_kit.h"
#include "platform/loop/engine.h"

namespace engine {

void InstallKits(Engine& engine) {
  engine.AddService(ServicePhase::FrameStart, "kits", [] {
    // Fingers go first, so a kit result delivered this frame already sees this frame's touches.
    touchkit::TouchKit::UpdateFingers();
    detail::RunKitDeliveries();
  });
}

void ResetKitsForTests() {
  KitSwitches::Current() = KitSwitches{};
  KitLog::Clear();
  // Queued entries carry callbacks into kit state; one left over would act on the next test.
  detail::ResetKitDeliveries();
  ads::RewardedVideo::Instance().ResetForTests();
  ads::FallbackAds::ResetForTests();
  ads::VideoAds::ResetForTests();
  touchkit::TouchKit::ResetForTests();
}

}  // namespace engine
