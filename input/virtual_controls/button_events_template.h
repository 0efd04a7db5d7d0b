#pragma once
// ButtonEventsTemplate: a starting point for a script that listens to the on-screen buttons.
// While enabled it is subscribed to VirtualButton's three events with empty handlers named On +
// the event's name; it holds the subscriptions, so disabling or destroying it removes them again (a second
// removal changes nothing). Copy it and fill the handlers in; each gets the button's object name.

#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/runtime/event.h"

namespace input {

class ButtonEventsTemplate : public engine::Script {
 public:
  ENGINE_COMPONENT(ButtonEventsTemplate)

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnButtonPressed(const std::string& buttonName);
  void OnButtonHeld(const std::string& buttonName);
  void OnButtonReleased(const std::string& buttonName);

 private:
  void Unsubscribe();
  std::vector<engine::EventSubscription> subscriptions_;  // one an event while enabled
};

}  // namespace input
