/*
 * Connects the rate-us dialog's buttons to what they do. A button's click is looked up by text in
 * the component's method table, and the handler found there forwards to a static operation of
 * RatePopup or opens a link. The components hold no state, so any number of buttons can share one
 * kind.
 */
#include "game/rate/rate_buttons.h"

#include <string>

#include "game/rate/rate_names.h"
#include "game/rate/rate_popup.h"
#include "platform/input/application.h"
#include "platform/runtime/log.h"

namespace game {

void OpenLinkButton::OnClick() { engine::Application::OpenURL(OpenLinkUrl); }

// Built once, on the first call, and then shared by all instances, as are the tables below.
const engine::MethodTable& OpenLinkButton::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<OpenLinkButton>().Add("OnClick", &OpenLinkButton::OnClick);
  return table;
}

// Two entries with one effect, so the scene can wire either name.
void RatePopupToggleButton::OnClick() { RatePopup::SetVisible(false); }
void RatePopupToggleButton::OnClose() { RatePopup::SetVisible(false); }

const engine::MethodTable& RatePopupToggleButton::Table() {
  static const engine::MethodTable table = engine::MethodTable::Of<RatePopupToggleButton>()
                                               .Add("OnClick", &RatePopupToggleButton::OnClick)
                                               .Add("OnClose", &RatePopupToggleButton::OnClose);
  return table;
}

void RateStoreButton::OnClick() { RatePopup::OpenStoreLink(); }

const engine::MethodTable& RateStoreButton::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<RateStoreButton>().Add("OnClick", &RateStoreButton::OnClick);
  return table;
}

void FeedbackMailButton::OnClick() { RatePopup::SendFeedback(); }

const engine::MethodTable& FeedbackMailButton::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<FeedbackMailButton>().Add("OnClick", &FeedbackMailButton::OnClick);
  return table;
}

// Asks the dialog for its state at each click, so the toggle stays right after another button has
// hidden it.
void RatePopupVisibilityButton::OnClick() { RatePopup::SetVisible(!RatePopup::IsVisible()); }

const engine::MethodTable& RatePopupVisibilityButton::Table() {
  static const engine::MethodTable table = engine::MethodTable::Of<RatePopupVisibilityButton>().Add(
      "OnClick", &RatePopupVisibilityButton::OnClick);
  return table;
}

void DebugVectorPrinter::PrintVector(engine::Vector2 vector) {
  // The prefix is a string_view, which has to become a string before + can join it. A vector of
  // 0.5 and 1 logs "Vector: (0.5, 1.0)".
  engine::Debug::Log(std::string(VectorLogPrefix) + vector.ToString());
}

const engine::MethodTable& DebugVectorPrinter::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<DebugVectorPrinter>().Add("PrintVector", &DebugVectorPrinter::PrintVector);
  return table;
}

}  // namespace game
