#include "platform/ui/pointer_event_data.h"

namespace engine {

PointerEventData::PointerEventData(const Ref<EventSystem>& /*eventSystem*/) {}

}  // namespace engine
