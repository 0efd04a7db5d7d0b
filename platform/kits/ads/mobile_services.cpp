/*
 * Reports whether advertisements are removed by reading the current kit switches at each call, and
 * logs the answer.
 */
#include "platform/kits/ads/mobile_services.h"

#include <fmt/format.h>

#include "platform/kits/kit_log.h"
#include "platform/kits/kit_switches.h"

namespace engine::ads {

bool MobileServicesAds::IsAdRemoved() {
  const bool removed = KitSwitches::Current().adsRemoved;
  KitLog::RecordCall(fmt::format("MobileServicesAds.IsAdRemoved -> {}", removed));
  return removed;
}

}  // namespace engine::ads
