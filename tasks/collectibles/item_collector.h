#pragma once
// ItemCollector: on each of the ten collectible receptacles. The receptacle's object name is one
// collectible's name and that name is the collectible's preference key: while the collectible
// (tagged CollectibleTag, of the same name) is inside, the key reads 1. An object of another name
// changes nothing, nor does a receptacle whose name is not a collectible's.

#include <string>
#include <string_view>

#include "platform/object/component.h"
#include "tasks/common/task_names.h"

namespace tasks {

inline constexpr int kCollectibles = 10;

// CollectibleNamePrefix + i: collectible i's name, its receptacle's name and its key.
[[nodiscard]] inline std::string CollectibleName(int i) {
  return std::string(CollectibleNamePrefix) + std::to_string(i);
}

class ItemCollector : public engine::Script {
 public:
  ENGINE_COMPONENT(ItemCollector)

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace tasks
