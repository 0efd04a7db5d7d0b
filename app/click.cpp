#include "app/click.h"

#include "platform/object/game_object.h"
#include "platform/runtime/log.h"

namespace app {

void ClickObject(const std::string& objectName) {
  if (!engine::GameObject::Find(objectName)) {
    engine::Debug::LogWarning("click: there is no active object named '" + objectName + "'");
    return;
  }
  engine::Debug::LogWarning("click: '" + objectName + "' has no user-interface button");
}

}  // namespace app
