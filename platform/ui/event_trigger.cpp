#include "platform/ui/event_trigger.h"

namespace engine {

EventTrigger::TriggerEvent& EventTrigger::Get(EventTriggerType type) {
  for (Entry& e : triggers)
    if (e.eventID == type) return e.callback;
  triggers.push_back(Entry{type, {}});
  return triggers.back().callback;
}

void EventTrigger::Run(EventTriggerType type, const PointerEventData& eventData) {
  // Copies: an entry may change the list or destroy this component.
  std::vector<TriggerEvent> due;
  for (const Entry& e : triggers)
    if (e.eventID == type) due.push_back(e.callback);
  for (TriggerEvent& event : due) event.Invoke(eventData);
}

}  // namespace engine
