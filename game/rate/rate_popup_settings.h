#pragma once
// RatePopupSettings: the settings asset of the rate-us dialog: the rating from which the store
// is offered (below it, the feedback mail), and the feedback mail's fields. Scene code makes one
// (AssetRef<RatePopupSettings>::Make()) and sets it on the dialog. The three texts are plain
// values: the dialog escapes each before it goes into the link.

#include <string>

#include "game/rate/rate_names.h"
#include "platform/render/asset.h"

namespace game {

class RatePopupSettings : public engine::Asset {
 public:
  ENGINE_ASSET(RatePopupSettings)

  float storeThreshold = StoreThresholdDefault;  // stars, 0.5 to 5.0
  std::string feedbackAddress{FeedbackAddressDefault};
  std::string feedbackSubject{FeedbackSubjectDefault};
  std::string feedbackBody{FeedbackBodyDefault};

  // Where the asset lives in the project: RateSettingsPathPartA + RateSettingsPathPartB +
  // SettingsPathSuffix.
  [[nodiscard]] static std::string GetStaticLink();
};

}  // namespace game
