#pragma once
// Scripts that place particles with rays. RaycastEmitter lays a Transform-mode system's particles
// along its source transform's forward ray, up to the first collider hit (or the full length);
// SystemPrefabSwitcher keeps a pool of prefab systems and places the next one, emitting, wherever
// the user clicks a collider.

#include <memory>
#include <vector>

#include "effects/core/particle_engine_system.h"
#include "platform/animation/gradient.h"
#include "platform/object/component.h"
#include "platform/object/layer_mask.h"
#include "platform/object/prefab.h"

namespace effects {

class RaycastEmitter final : public engine::Script {
 public:
  ENGINE_COMPONENT(RaycastEmitter)

  float rayLength = 100.0f;  // and the line's length when nothing is hit
  // Taken from the system at Start; afterwards given to the system whenever it is another object.
  std::shared_ptr<engine::Gradient> lifetimeColor;
  int particleCount = 1000;  // applied to the system when it changes
  int layerMask = engine::kAllLayers;
  engine::Ref<ParticleEngineSystem> system;  // the own object's, set at Start
  int appliedCount = 0;                      // the count last applied

  void Start() override;
  void Update() override;
};

class SystemPrefabSwitcher final : public engine::Script {
 public:
  ENGINE_COMPONENT(SystemPrefabSwitcher)

  engine::Prefab prefab;  // an object carrying a ParticleEngineSystem
  int instanceCount = 10;
  int nextIndex = 0;
  std::vector<engine::Ref<ParticleEngineSystem>> systems;  // built at Start, all inactive

  void Start() override;
  void Update() override;
};

}  // namespace effects
