// Game scene: the ten collectibles, one per slot, each resting in its receptacle beside the
// slot's bed. A collectible and its receptacle share a name (CollectibleName(i)); the receptacle
// keeps the collectible's key at 1 while it is inside, so every key reads 1 from the first physics
// step on (nothing in the game moves a collectible; the task components scene has one that rides
// in and out of its receptacle). Tapping a collectible picks its slot. The receptacles are on the
// layer that rays ignore, so the pick sees the collectible.

#include <string>

#include "platform/object/layer_mask.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_layout.h"
#include "scenes/game/scene_parts.h"
#include "tasks/collectibles/item_collector.h"
#include "tasks/common/task_names.h"

namespace scenes::game_scene {

using engine::Vector3;

namespace {
constexpr Vector3 kBesideBed{-2.0f, 0, 1.5f};
constexpr float kItemRadius = 0.25f;
constexpr Vector3 kReceptacleSize{1, 1, 1};
constexpr int kIgnoreRaycastLayer = 2;
}  // namespace

void BuildCollectibles(game::MainGameController& /*c*/) {
  GameObject& root = Node("Collectibles");
  for (int i = 0; i < tasks::kCollectibles; ++i) {
    const Vector3 at = SlotPosition(i) + kBesideBed;
    GameObject& receptacle = Node(tasks::CollectibleName(i), &root, at);
    receptacle.layer = kIgnoreRaycastLayer;
    auto& volume = receptacle.AddComponent<engine::BoxCollider>();
    volume.size = kReceptacleSize;
    volume.isTrigger = true;
    receptacle.AddComponent<tasks::ItemCollector>();

    GameObject& item = Node(tasks::CollectibleName(i), &root, at + Vector3{0, 0.25f, 0});
    item.tag = std::string(tasks::CollectibleTag);
    item.AddComponent<engine::SphereCollider>().radius = kItemRadius;
    auto& body = item.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
  }
}

}  // namespace scenes::game_scene
