/*
 * Shows the rate-us dialog after a star choice and opens the link that fits it. Start records the
 * component in Instance and connects OnRated to the static StarRating::Rated event; after that a
 * raised rating picks the group to show. The static operations that act go through Current, which
 * logs when no popup is there, while IsVisible asks Instance directly and stays silent.
 */
#include "game/rate/rate_popup.h"

#include "game/common/link_escape.h"
#include "game/rate/rate_names.h"
#include "game/rate/star_rating.h"
#include "platform/input/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace game {

void RatePopup::Start() {
  Instance = this;
  root->SetActive(false);
  // Removing first keeps a repeated Start from leaving the handler in the event twice, which would
  // run OnRated twice per rating.
  StarRating::Rated.Remove(this, &RatePopup::OnRated);
  StarRating::Rated.Add(this, &RatePopup::OnRated);
  storeGroup->SetActive(false);
  feedbackGroup->SetActive(false);
}

void RatePopup::OnDisable() { StarRating::Rated.Remove(this, &RatePopup::OnRated); }

// The engine disables before it destroys; this covers a popup that never got that far.
void RatePopup::OnDestroy() { StarRating::Rated.Remove(this, &RatePopup::OnRated); }

void RatePopup::OnRated(int index) {
  root->SetActive(true);
  // The index counts half stars from 0: index 6 gives 7 x 0.5 = 3.5 stars. A rating equal to the
  // threshold still gets the store group.
  const float stars = static_cast<float>(index + 1) * 0.5f;
  const bool offerStore = stars >= settings->storeThreshold;
  storeGroup->SetActive(offerStore);
  feedbackGroup->SetActive(!offerStore);
}

RatePopup* RatePopup::Current() {
  RatePopup* popup = Instance.Get();
  if (!popup) engine::Debug::LogWarning(RatePopupMissingWarning);
  return popup;
}

void RatePopup::SetVisible(bool visible) {
  RatePopup* popup = Current();
  if (!popup) return;
  engine::Debug::Log(std::string(RatePopupVisibleLogPrefix) + engine::ToText(visible));
  popup->root->SetActive(visible);
}

bool RatePopup::IsVisible() {
  const RatePopup* popup = Instance.Get();
  return popup && popup->root->activeInHierarchy();
}

void RatePopup::OpenStoreLink() {
  if (RatePopup* popup = Current()) engine::Application::OpenURL(popup->storeLinks->GetRateLink());
}

void RatePopup::SendFeedback() {
  RatePopup* popup = Current();
  if (!popup) return;
  const RatePopupSettings& mail = *popup->settings;
  const std::string link = std::string(FeedbackMailPrefix) + EscapeUrl(mail.feedbackAddress) +
                           std::string(FeedbackSubjectSeparator) + EscapeUrl(mail.feedbackSubject) +
                           std::string(FeedbackBodySeparator) + EscapeUrl(mail.feedbackBody);
  engine::Debug::Log(std::string(FeedbackLogPrefix) + link);
  engine::Application::OpenURL(link);
}

std::string RatePopup::EscapeUrl(std::string_view text) { return EscapeLinkValue(text); }

}  // namespace game
