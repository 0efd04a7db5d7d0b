#pragma once
// StoreLinksConfig: the settings asset with the store links of the rate-us dialog. Scene code
// makes one (AssetRef<StoreLinksConfig>::Make()) and sets it on the dialog.
//
// A link is its default text when its application id is empty, else its prefix followed directly
// by the id, escaped as every link value is (link_escape.h). The dialog opens only the rate link
// (link A).

#include <string>

#include "platform/render/asset.h"

namespace game {

class StoreLinksConfig : public engine::Asset {
 public:
  ENGINE_ASSET(StoreLinksConfig)

  int selection = 0;  // kept for the scene; nothing reads it but Selection()
  std::string appIdA;
  std::string appIdC;
  std::string appIdB;
  // Texts put around the rate link by GetLinkWithSuffix (not part of any opened link).
  std::string wrapPrefix;
  std::string wrapSuffix;

  [[nodiscard]] int Selection() const noexcept { return selection; }

  [[nodiscard]] std::string GetStoreLinkA() const;
  [[nodiscard]] std::string GetStoreLinkB() const;
  [[nodiscard]] std::string GetStoreLinkC() const;
  // The link the dialog opens: link A.
  [[nodiscard]] std::string GetRateLink() const { return GetStoreLinkA(); }
  // wrapPrefix + the rate link + wrapSuffix: a text to show or share, never opened as a link.
  [[nodiscard]] std::string GetLinkWithSuffix() const;

  // Where the asset lives in the project: StoreLinksPathPartA + StoreLinksPathPartB +
  // SettingsPathSuffix.
  [[nodiscard]] static std::string GetStaticLink();
};

}  // namespace game
