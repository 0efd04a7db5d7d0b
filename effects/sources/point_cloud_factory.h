#pragma once
// Making whole systems and states from meshes and textures.

#include <string>
#include <vector>

#include "effects/core/particle_engine_system.h"

namespace effects {

class PointCloudFactory {
 public:
  // A system with one state per mesh, coloured by the texture of the same index and shifted by the
  // offset of the same index; its pool holds the largest mesh.
  static ParticleEngineSystem& CreateSystemWithMeshState(
      const std::vector<engine::AssetRef<engine::Mesh>>& meshes,
      const std::vector<engine::AssetRef<engine::Texture2D>>& textures, const std::string& name,
      engine::AssetRef<engine::Material> material, engine::Vector3 position, engine::Quaternion rotation,
      float scale, const std::vector<engine::Vector3>& offsets);
  static void AddMeshState(ParticleEngineSystem& system, const engine::AssetRef<engine::Mesh>& mesh,
                           const std::string& name, engine::Ref<engine::Transform> transform, float scale,
                           engine::Vector3 offset);
  static void AddTextureState(ParticleEngineSystem& system, const engine::AssetRef<engine::Mesh>& mesh,
                              const engine::AssetRef<engine::Texture2D>& texture, const std::string& name,
                              engine::Ref<engine::Transform> transform, float scale, engine::Vector3 offset);
};

}  // namespace effects
