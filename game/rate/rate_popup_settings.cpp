/*
 * Joins the settings asset's project path from two parts and a suffix.
 */
#include "game/rate/rate_popup_settings.h"

namespace game {

std::string RatePopupSettings::GetStaticLink() {
  return std::string(RateSettingsPathPartA) + std::string(RateSettingsPathPartB) +
         std::string(SettingsPathSuffix);
}

}  // namespace game
