/*
 * Searches for an event system before creating one, so a repeated call adds nothing as long as the
 * first is still found.
 */
#include "tasks/scene/object_spawner.h"

#include <string>

#include "platform/object/game_object.h"
#include "platform/ui/event_system.h"
#include "tasks/scene/scene_names.h"

namespace tasks {

void ObjectSpawner::EnsureEventSystem() {
  if (engine::Object::FindObjectOfType<engine::EventSystem>()) return;
  engine::GameObject& object = engine::GameObject::Create(std::string(EventSystemObjectName));
  object.AddComponent<engine::EventSystem>();
  object.AddComponent<engine::StandaloneInputModule>().forceModuleActive = true;
}

}  // namespace tasks
