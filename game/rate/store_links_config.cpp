/*
 * Builds the store links from the asset's fields. The three link getters share one helper and
 * differ only in the id, default text and prefix they hand it.
 */
#include "game/rate/store_links_config.h"

#include "game/common/link_escape.h"
#include "game/rate/rate_names.h"

namespace game {

namespace {

std::string StoreLink(const std::string& appId, std::string_view defaultLink, std::string_view prefix) {
  // The default is a whole link and is returned as it stands; escaping applies only to an id that
  // becomes part of a link.
  if (appId.empty()) return std::string(defaultLink);
  return std::string(prefix) + EscapeLinkValue(appId);
}

}  // namespace

std::string StoreLinksConfig::GetStoreLinkA() const {
  return StoreLink(appIdA, DefaultStoreLinkA, StoreLinkPrefixA);
}
std::string StoreLinksConfig::GetStoreLinkB() const {
  return StoreLink(appIdB, DefaultStoreLinkB, StoreLinkPrefixB);
}
std::string StoreLinksConfig::GetStoreLinkC() const {
  return StoreLink(appIdC, DefaultStoreLinkC, StoreLinkPrefixC);
}

std::string StoreLinksConfig::GetLinkWithSuffix() const { return wrapPrefix + GetRateLink() + wrapSuffix; }

std::string StoreLinksConfig::GetStaticLink() {
  return std::string(StoreLinksPathPartA) + std::string(StoreLinksPathPartB) +
         std::string(SettingsPathSuffix);
}

}  // namespace game
