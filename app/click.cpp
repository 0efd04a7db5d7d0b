/*
 * Looks up an active object by name and passes it to the event system as a tap, returning that
 * result; a failed lookup logs a warning and returns false.
 */
#include "app/click.h"

#include <fmt/format.h>

#include "platform/object/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/printable.h"
#include "platform/ui/event_system.h"

namespace app {

bool ClickObject(const std::string& objectName) {
  const engine::Ref<engine::GameObject> object = engine::GameObject::Find(objectName);
  if (!object) {
    engine::Debug::LogWarning(
        fmt::format("click: no active object is named '{}'", engine::Printable(objectName)));
    return false;
  }
  return engine::EventSystem::Tap(*object);
}

}  // namespace app
