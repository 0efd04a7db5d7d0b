/*
 * Hands the registry a name and a builder per scene, wrapping the builder where a log line must
 * come first.
 */
#include "scenes/scene_entry.h"

#include <fmt/format.h>

#include <string>

#include "game/menu/menu_names.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_manager.h"

namespace scenes {

void RegisterScenes(std::span<const SceneEntry> scenes) {
  for (const SceneEntry& scene : scenes) {
    if (scene.announcesItself) {
      engine::SceneRegistry::Register(std::string(scene.name), scene.build);
      continue;
    }
    // Captures the entry by value, as the registry may run the builder after the loop variable is
    // gone.
    engine::SceneRegistry::Register(std::string(scene.name), [scene] {
      engine::Debug::Log(fmt::format("{}{}", game::SceneBuiltLogPrefix, scene.name));
      scene.build();
    });
  }
}

}  // namespace scenes
