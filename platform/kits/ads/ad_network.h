#pragma once
// The ad-network plug-in as one include: requests, interstitials, the rewarded video and the
// banner and native express views.

#include "platform/kits/ads/ad_request.h"
#include "platform/kits/ads/ad_views.h"
#include "platform/kits/ads/interstitial.h"
#include "platform/kits/ads/rewarded_video.h"
