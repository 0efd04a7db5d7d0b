#pragma once
// Finding the advertisement manager from any advertisement point. A missing manager object or
// component is one error line, not a failure: the caller skips its advertisement and goes on.

#include "game/ads/rewarded_ad_manager.h"
#include "platform/object/object.h"

namespace game {

// The RewardedAdManager on the active object named AdManagerObjectName; none (after one error
// line naming what is missing) when there is no such object or it has no manager.
[[nodiscard]] engine::Ref<RewardedAdManager> FindAdManager();

// Shows an interstitial and requests the next one, each through its own look-up. False (and
// nothing shown or requested) when the manager is missing. Callers test their own conditions
// (advertisements removed, once-flags) first.
bool ShowThenRequestInterstitial();

}  // namespace game
