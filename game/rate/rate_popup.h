#pragma once
// RatePopup: the rate-us dialog. A star rating shows it with one of two groups: the store group
// when the rating (index + 1) x 0.5 stars reaches the settings' threshold, else the feedback
// group. Buttons (rate_buttons.h) reach it through the static operations, which act on the popup
// that started last; with none (never started, or destroyed) they log a warning and do nothing,
// and IsVisible answers false.
//
// Links: the store link comes from StoreLinksConfig; the feedback mail is
//   FeedbackMailPrefix + address + FeedbackSubjectSeparator + subject + FeedbackBodySeparator + body
// with the three values escaped (EscapeUrl), so a setting can only ever fill its own field. Links
// are opened through Application::OpenURL, which refuses schemes other than the web, mail and
// store ones.
//
// Scene content: put the component on an object outside `root`. Hiding the root must not disable
// it, since OnDisable ends the subscription to StarRating::Rated and only Start makes it again.

#include <string>
#include <string_view>

#include "game/rate/rate_popup_settings.h"
#include "game/rate/store_links_config.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/render/asset_ref.h"

namespace game {

class RatePopup : public engine::Script {
 public:
  ENGINE_COMPONENT(RatePopup)

  // Set in the scene; a missing one ends the operation that needs it with MissingReferenceError.
  engine::AssetRef<StoreLinksConfig> storeLinks;
  engine::AssetRef<RatePopupSettings> settings;
  engine::Ref<engine::GameObject> storeGroup;     // the part with the store button
  engine::Ref<engine::GameObject> feedbackGroup;  // the part with the feedback button
  engine::Ref<engine::GameObject> root;           // the whole dialog

  // The popup that started last (none before the first Start, or once it is destroyed).
  static engine::Ref<RatePopup> Instance;

  // Becomes Instance, hides the root and both groups, and subscribes OnRated exactly once.
  void Start() override;
  // Ends the subscription.
  void OnDisable() override;
  void OnDestroy() override;

  // Shows the root with the store group (rating >= threshold) or the feedback group.
  void OnRated(int index);

  // Logs RatePopupVisibleLogPrefix + "True"/"False", then shows or hides Instance's root.
  static void SetVisible(bool visible);
  // Whether Instance's root is active in the hierarchy; false without a popup.
  [[nodiscard]] static bool IsVisible();
  static void Show() { SetVisible(true); }
  // Opens Instance's rate link.
  static void OpenStoreLink();
  // Logs FeedbackLogPrefix + the feedback mail link (see above) and opens it.
  static void SendFeedback();
  // The escaping of every link value (link_escape.h).
  [[nodiscard]] static std::string EscapeUrl(std::string_view text);

 private:
  // Instance, or nullptr after a warning.
  static RatePopup* Current();
};

inline engine::Ref<RatePopup> RatePopup::Instance;

}  // namespace game
