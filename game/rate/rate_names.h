#pragma once
// Every text of the rate-us dialog: store links, settings paths, the feedback mail's fixed parts
// and defaults, the escaping rule and the log prefixes. One name, one text, wherever it is used.
//
// The store links and the feedback address point to outside services: they are configuration
// values (placeholders until the release build sets the real ones).

#include <string_view>

namespace game {

// Complete store links, used when the matching application id is empty.
// A: the Google Play application page, B: the App Store page, C: Google Play's web page.
inline constexpr std::string_view DefaultStoreLinkA = "market://details?id=com.example.petcare";
inline constexpr std::string_view DefaultStoreLinkB = "itms-apps://itunes.apple.com/app/id0000000000";
inline constexpr std::string_view DefaultStoreLinkC =
    "https://play.google.com/store/apps/details?id=com.example.petcare";

// Link prefixes; the (escaped) application id follows directly, with no separator.
inline constexpr std::string_view StoreLinkPrefixA = "market://details?id=";
inline constexpr std::string_view StoreLinkPrefixB = "itms-apps://itunes.apple.com/app/id";
inline constexpr std::string_view StoreLinkPrefixC = "https://play.google.com/store/apps/details?id=";

// Where the two settings assets live in the project (folder, file name, extension).
inline constexpr std::string_view StoreLinksPathPartA = "Assets/Settings/";
inline constexpr std::string_view StoreLinksPathPartB = "StoreLinksConfig";
inline constexpr std::string_view RateSettingsPathPartA = "Assets/Settings/";
inline constexpr std::string_view RateSettingsPathPartB = "RatePopupSettings";
inline constexpr std::string_view SettingsPathSuffix = ".asset";

// The link of the "more games" button.
inline constexpr std::string_view OpenLinkUrl = "https://www.example.com/petcare/more-games";

// The feedback mail link: prefix, address, subject separator, subject, body separator, body.
// Only the three values are escaped; these fixed parts are the link's structure.
inline constexpr std::string_view FeedbackMailPrefix = "mailto:";
inline constexpr std::string_view FeedbackSubjectSeparator = "?subject=";
inline constexpr std::string_view FeedbackBodySeparator = "&body=";

// Defaults of RatePopupSettings.
inline constexpr float StoreThresholdDefault = 3.5f;  // stars
inline constexpr std::string_view FeedbackAddressDefault = "support@example.com";
inline constexpr std::string_view FeedbackSubjectDefault = "Pet Care feedback";
inline constexpr std::string_view FeedbackBodyDefault = "Tell us what we can make better:";

// Applied to the engine's escaping. Application::EscapeURL writes a space as "%20" and a '+' as
// "%2B", so its output holds no '+': the rule only pins the one spelling of a space, "%20", which
// mail applications read as a space (a form-style "+" would show literally).
inline constexpr std::string_view EscapeReplaceFrom = "+";
inline constexpr std::string_view EscapeReplaceTo = "%20";

// Log lines.
inline constexpr std::string_view RatePopupVisibleLogPrefix = "Rate popup visible: ";
inline constexpr std::string_view FeedbackLogPrefix = "Feedback link: ";
inline constexpr std::string_view VectorLogPrefix = "Vector: ";
inline constexpr std::string_view RatePopupMissingWarning =
    "No rate popup has started: the call does nothing";

}  // namespace game
