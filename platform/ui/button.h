#pragma once
// A push button: a click on it (the event system's, or EventSystem::Click) runs `onClick` while
// the button TakesInput(); otherwise the click does nothing. Only the left button clicks.
//
//   button.onClick.AddPersistentCall(menu, "OnPlayPressed");        // scene wiring, no argument
//   button.onClick.AddPersistentCall(menu, "SelectPet", 3);         // with a fixed int
//   button.onClick.AddPersistentCall(shop, "BuyOffer", "offer2");   // with a fixed string
//   button.onClick.AddListener([=] { ... });                         // code

#include "platform/ui/event_handlers.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
 public:
  ENGINE_COMPONENT(Button)

  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
