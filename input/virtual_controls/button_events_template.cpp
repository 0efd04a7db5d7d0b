/*
 * Attaches three empty handlers to the static button events on enable and keeps the returned
 * subscriptions in one vector. Disable and destroy both empty that vector, which ends the
 * listening.
 */
#include "input/virtual_controls/button_events_template.h"

#include "input/virtual_controls/virtual_button.h"

namespace input {

void ButtonEventsTemplate::OnEnable() {
  // The returned subscription has to be stored: Unsubscribe works by clearing this vector and
  // removes no handler by name.
  subscriptions_.push_back(
      VirtualButton::ButtonPressed.Subscribe({this, &ButtonEventsTemplate::OnButtonPressed}));
  subscriptions_.push_back(VirtualButton::ButtonHeld.Subscribe({this, &ButtonEventsTemplate::OnButtonHeld}));
  subscriptions_.push_back(
      VirtualButton::ButtonReleased.Subscribe({this, &ButtonEventsTemplate::OnButtonReleased}));
}

void ButtonEventsTemplate::Unsubscribe() { subscriptions_.clear(); }

void ButtonEventsTemplate::OnDisable() { Unsubscribe(); }
void ButtonEventsTemplate::OnDestroy() { Unsubscribe(); }

void ButtonEventsTemplate::OnButtonPressed(const std::string& /*buttonName*/) {}
void ButtonEventsTemplate::OnButtonHeld(const std::string& /*buttonName*/) {}
void ButtonEventsTemplate::OnButtonReleased(const std::string& /*buttonName*/) {}

}  // namespace input
