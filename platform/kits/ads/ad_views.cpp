/*
 * Holds the visible and destroyed state shared by the banner and native express views. Show, Hide
 * and Destroy all pass through Usable, which logs the call and decides whether it may change that
 * state.
 */
#include "platform/kits/ads/ad_views.h"

#include <fmt/format.h>

#include <utility>

#include "platform/kits/kit_log.h"
#include "platform/runtime/log.h"

namespace engine::ads {

AdView::AdView(const char* kind, std::string adUnitId) : kind_(kind), adUnitId_(std::move(adUnitId)) {
  KitLog::RecordCall(fmt::format("{}.New unit={}", kind_, adUnitId_));
}

bool AdView::Usable(const char* method) const {
  KitLog::RecordCall(fmt::format("{}.{} unit={}", kind_, method, adUnitId_));
  if (!destroyed_) return true;
  Debug::LogWarning(
      fmt::format("{}.{} refused: the view of unit '{}' is destroyed", kind_, method, adUnitId_));
  return false;
}

void AdView::Show() {
  if (Usable("Show")) visible_ = true;
}

void AdView::Hide() {
  if (Usable("Hide")) visible_ = false;
}

void AdView::Destroy() {
  if (Usable("Destroy")) {
    // Cleared here because Hide is refused once the view is destroyed.
    visible_ = false;
    destroyed_ = true;
  }
}

}  // namespace engine::ads
