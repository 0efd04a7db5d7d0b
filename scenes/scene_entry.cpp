#include "scenes/scene_entry.h"

#include <fmt/format.h>

#include <string>

#include "game/menu/menu_names.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_manager.h"

namespace scenes {

void RegisterScene(const SceneEntry& scene) {
  if (scene.announcesItself) {
    engine::SceneRegistry::Register(std::string(scene.name), scene.build);
    return;
  }
  engine::SceneRegistry::Register(std::string(scene.name), [scene] {
    engine::Debug::Log(fmt::format("{}{}", game::SceneBuiltLogPrefix, scene.name));
    scene.build();
  });
}

}  // namespace scenes
