#pragma once
// ClickSpawner: on each left click, casts a ray from the main camera through the mouse up to
// kReach and, on a hit, creates a copy of `prefab` at the hit point with no rotation. Without a
// main camera the click ends with MissingReferenceError.

#include "platform/object/component.h"
#include "platform/object/prefab.h"

namespace game {

class ClickSpawner : public engine::Script {
 public:
  ENGINE_COMPONENT(ClickSpawner)

  static constexpr float kReach = 100.0f;  // world units

  engine::Prefab prefab;

  void Update() override;
};

}  // namespace game
