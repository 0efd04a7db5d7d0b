#pragma once
// Scene wiring of pointer events to methods: one event list per event type, each run with the
// event's data when the object takes that event. Because it takes every pointer event, an object
// with an EventTrigger is the target of all of them (also of clicks and drags it has no entry for).
//
//   auto& trigger = item.AddComponent<EventTrigger>();
//   trigger.Get(EventTriggerType::Drag).AddPersistentCall(controller, "OnDragTask", "CareItemA");
//   trigger.Get(EventTriggerType::EndDrag).AddPersistentCall(controller, "OnDropTask", "CareItemA");

#include <vector>

#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_event.h"

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

class EventTrigger final : public Behaviour,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
 public:
  ENGINE_COMPONENT(EventTrigger)

  using TriggerEvent = UiEvent<const PointerEventData&>;
  struct Entry {
    EventTriggerType eventID;
    TriggerEvent callback;
  };

  // Entries run in this order; several entries may share a type.
  std::vector<Entry> triggers;

  // The first entry of that type, added empty when there is none.
  TriggerEvent& Get(EventTriggerType type);

  void OnPointerDown(PointerEventData& eventData) override { Run(EventTriggerType::PointerDown, eventData); }
  void OnPointerUp(PointerEventData& eventData) override { Run(EventTriggerType::PointerUp, eventData); }
  void OnPointerClick(PointerEventData& eventData) override {
    Run(EventTriggerType::PointerClick, eventData);
  }
  void OnBeginDrag(PointerEventData& eventData) override { Run(EventTriggerType::BeginDrag, eventData); }
  void OnDrag(PointerEventData& eventData) override { Run(EventTriggerType::Drag, eventData); }
  void OnEndDrag(PointerEventData& eventData) override { Run(EventTriggerType::EndDrag, eventData); }

 private:
  void Run(EventTriggerType type, const PointerEventData& eventData);
};

}  // namespace engine
