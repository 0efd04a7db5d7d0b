// The store links and the settings assets' defaults.
#include "game/rate/store_links_config.h"

#include <gtest/gtest.h>

#include <string>

#include "game/rate/rate_names.h"
#include "game/rate/rate_popup_settings.h"
#include "platform/render/asset_ref.h"

namespace game {
namespace {

using engine::AssetRef;

// These tests check how StoreLinksConfig builds its links and what the two settings assets hold by
// default. An empty id gives a whole default link, while a set id is escaped and appended to its
// own prefix. The rate link follows link A, and the suffix variant wraps link A in two texts. Text
// turns the string_view constants into strings so that they can be joined with +.
std::string Text(std::string_view text) { return std::string(text); }

TEST(StoreLinksConfig, EmptyIdsGiveTheDefaultLinks) {
  const auto links = AssetRef<StoreLinksConfig>::Make();
  EXPECT_EQ(links->GetStoreLinkA(), DefaultStoreLinkA);
  EXPECT_EQ(links->GetStoreLinkB(), DefaultStoreLinkB);
  EXPECT_EQ(links->GetStoreLinkC(), DefaultStoreLinkC);
  EXPECT_EQ(links->GetRateLink(), DefaultStoreLinkA);
  EXPECT_EQ(links->GetLinkWithSuffix(), DefaultStoreLinkA);  // missing parts count as empty
}

TEST(StoreLinksConfig, AnIdFollowsItsOwnPrefixWithoutSeparator) {
  const auto links = AssetRef<StoreLinksConfig>::Make();
  // The three ids differ, so a link built from another link's id or prefix would fail.
  links->appIdA = "123456";
  links->appIdB = "987";
  links->appIdC = "com.example.pets";
  EXPECT_EQ(links->GetStoreLinkA(), Text(StoreLinkPrefixA) + "123456");
  EXPECT_EQ(links->GetStoreLinkB(), Text(StoreLinkPrefixB) + "987");
  EXPECT_EQ(links->GetStoreLinkC(), Text(StoreLinkPrefixC) + "com.example.pets");
  EXPECT_EQ(links->GetRateLink(), links->GetStoreLinkA());

  links->wrapPrefix = "Rate us: ";
  links->wrapSuffix = " - thanks!";
  EXPECT_EQ(links->GetLinkWithSuffix(), "Rate us: " + links->GetStoreLinkA() + " - thanks!");
}

TEST(StoreLinksConfig, AnIdCannotAddFieldsOrChangeTheHost) {
  const auto links = AssetRef<StoreLinksConfig>::Make();
  links->appIdC = "x&referrer=evil#/../@host";
  // The characters & = # / @ become %26 %3D %23 %2F %40, while letters and dots stay as they are,
  // so the id remains one value after the prefix.
  EXPECT_EQ(links->GetStoreLinkC(), Text(StoreLinkPrefixC) + "x%26referrer%3Devil%23%2F..%2F%40host");
}

TEST(StoreLinksConfig, SelectionAndAssetPaths) {
  const auto links = AssetRef<StoreLinksConfig>::Make();
  links->selection = 2;
  EXPECT_EQ(links->Selection(), 2);
  // Both asset paths end in the same suffix and are static, so they need no loaded asset.
  EXPECT_EQ(StoreLinksConfig::GetStaticLink(),
            Text(StoreLinksPathPartA) + Text(StoreLinksPathPartB) + Text(SettingsPathSuffix));
  EXPECT_EQ(RatePopupSettings::GetStaticLink(),
            Text(RateSettingsPathPartA) + Text(RateSettingsPathPartB) + Text(SettingsPathSuffix));
}

TEST(RatePopupSettings, Defaults) {
  const auto settings = AssetRef<RatePopupSettings>::Make();
  // 3.5 has an exact float value, so a plain equality check is enough.
  EXPECT_EQ(settings->storeThreshold, 3.5f);
  EXPECT_EQ(settings->feedbackAddress, FeedbackAddressDefault);
  EXPECT_EQ(settings->feedbackSubject, FeedbackSubjectDefault);
  EXPECT_EQ(settings->feedbackBody, FeedbackBodyDefault);
}

}  // namespace
}  // namespace game
