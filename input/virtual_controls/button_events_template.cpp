#include "input/virtual_controls/button_events_template.h"

#include "input/virtual_controls/virtual_button.h"

namespace input {

void ButtonEventsTemplate::OnEnable() {
  VirtualButton::ButtonPressed.Add({this, &ButtonEventsTemplate::OnButtonPressed});
  VirtualButton::ButtonHeld.Add({this, &ButtonEventsTemplate::OnButtonHeld});
  VirtualButton::ButtonReleased.Add({this, &ButtonEventsTemplate::OnButtonReleased});
}

void ButtonEventsTemplate::Unsubscribe() {
  VirtualButton::ButtonPressed.Remove({this, &ButtonEventsTemplate::OnButtonPressed});
  VirtualButton::ButtonHeld.Remove({this, &ButtonEventsTemplate::OnButtonHeld});
  VirtualButton::ButtonReleased.Remove({this, &ButtonEventsTemplate::OnButtonReleased});
}

void ButtonEventsTemplate::OnDisable() { Unsubscribe(); }
void ButtonEventsTemplate::OnDestroy() { Unsubscribe(); }

void ButtonEventsTemplate::OnButtonPressed(const std::string& /*buttonName*/) {}
void ButtonEventsTemplate::OnButtonHeld(const std::string& /*buttonName*/) {}
void ButtonEventsTemplate::OnButtonReleased(const std::string& /*buttonName*/) {}

}  // namespace input
