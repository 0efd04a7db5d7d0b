#pragma once
// A morph for the meshes scene: a particle system made from mesh states that runs no calculation
// of its own, its particles moved by the whole-system blends. It holds a ring and a square
// coloured from pictures through their texture coordinates, and a bare strip with no colours;
// every few seconds it heads for the next of them, takes that shape's colours at once (the strip,
// which has none, turns white), and every frame its particles go a share of the way there.

#include <string>
#include <vector>

#include "effects/core/particle_engine_system.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/render/mesh.h"

namespace scenes {

class MeshMorph final : public engine::Script {
 public:
  ENGINE_COMPONENT(MeshMorph)

  engine::Ref<effects::ParticleEngineSystem> system;
  std::vector<std::string> shapeNames;  // what the report calls each state, in order
  float interval = 2.0f;                // seconds on each shape
  float rate = 3.0f;                    // share of the remaining way gone per second
  float size = 0.15f;

  void Update() override;
  // The state the particles are heading for, and their mean distance from its points.
  [[nodiscard]] const std::string& Heading() const;
  [[nodiscard]] float Distance() const;
  // The colour of its first particle, as #RRGGBB.
  [[nodiscard]] std::string FirstColor() const;

 private:
  int heading_ = -1;  // none until the system is made
};

// The morph's system at `position`, named Morph, with its three states (the ring and the square
// coloured warm and cool, the strip centred), and its driver.
MeshMorph& AddMeshMorph(const engine::Vector3& position, const engine::AssetRef<engine::Mesh>& ring,
                        const engine::AssetRef<engine::Mesh>& square,
                        const engine::AssetRef<engine::Mesh>& strip);

}  // namespace scenes
