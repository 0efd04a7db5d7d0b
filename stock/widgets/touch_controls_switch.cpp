/*
 * Switches a control set's children together and supplies an event system when none is found.
 */
#include "stock/widgets/touch_controls_switch.h"

#include <string>

#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/ui/event_system.h"
#include "stock/widgets/widget_names.h"

namespace stock {

void TouchControlsSwitch::SetControlsActive(bool active) {
  // Only direct children are switched; this object's own active state stays as it is.
  for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i).gameObject().SetActive(active);
}

void TouchControlsSwitch::Start() {
  // Returning here keeps a second event system from being made beside the one found.
  if (engine::Object::FindObjectOfType<engine::EventSystem>()) return;
  engine::GameObject& events = engine::GameObject::Create(std::string(EventSystemObjectName));
  events.AddComponent<engine::EventSystem>();
  events.AddComponent<engine::StandaloneInputModule>();
}

}  // namespace stock
