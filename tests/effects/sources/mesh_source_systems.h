/*
 * Builds a small scene in the constructor and leaves its motion to the caller, who calls Animate
 * with the frame number before stepping the world. One mesh serves both the plain filter and the
 * skinned renderer, so both systems start from the same vertices. The struct keeps plain pointers
 * to objects it does not own, so it is of use only while the world lives.
 */
#pragma once
// Two systems for whole-world runs: one on a plain 64-vertex mesh, pulled toward a skinned mesh's
// vertices by a manipulator, and one on that skinned two-bone mesh, whose second bone turns a
// little every frame (Animate).

#include <string>
#include <vector>

#include "effects/core/particle_engine_api.h"
#include "effects/manipulators/particle_manipulator.h"
#include "effects/sources/mesh_source.h"
#include "platform/testing/headless_world.h"

namespace effects::testing {

struct MeshSourceSystems {
  std::vector<ParticleEngineSystem*> systems;
  engine::Transform* bone = nullptr;

  MeshSourceSystems(engine::testing::HeadlessWorld& world, int particles) {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::BoneWeight> weights;
    // An 8 x 8 grid with unit spacing: k = 19 lands at (3, 2, 0).
    for (int k = 0; k < 64; ++k) {
      vertices.push_back({static_cast<float>(k % 8), static_cast<float>(k / 8), 0});
      // The weight moves evenly from the first bone to the second, and each pair sums to 1: vertex
      // 0 follows only the first, vertex 32 takes half of each. Turning the second bone therefore
      // bends the grid gradually.
      weights.push_back({.boneIndex1 = 1,
                         .weight0 = 1.0f - static_cast<float>(k) / 64,
                         .weight1 = static_cast<float>(k) / 64});
    }
    auto mesh = engine::AssetRef<engine::Mesh>::Make();
    mesh->set_vertices(engine::Array<engine::Vector3>(vertices));
    mesh->set_normals(engine::Array<engine::Vector3>(std::vector<engine::Vector3>(64, {0, 0, 1})));
    mesh->set_boneWeights(engine::Array<engine::BoneWeight>(weights));
    // One pose per bone, since a skinned source with fewer poses than bones is refused.
    mesh->set_bindposes(engine::Array<engine::Matrix4x4>(
        std::vector<engine::Matrix4x4>{engine::Matrix4x4::identity, engine::Matrix4x4::identity}));
    engine::GameObject& plain = world.Create("PlainMesh");
    plain.AddComponent<engine::MeshFilter>().set_sharedMesh(mesh);
    engine::GameObject& skinned = world.Create("SkinnedMesh");
    auto& renderer = skinned.AddComponent<engine::SkinnedMeshRenderer>();
    renderer.sharedMesh = mesh;
    engine::Transform& root = world.Create("Root", &skinned).transform();
    bone = &world.Create("Bone", &skinned).transform();
    // The order must match the weights' indices: the root is 0 and the animated bone 1.
    renderer.bones =
        engine::Array<engine::Ref<engine::Transform>>(std::vector<engine::Ref<engine::Transform>>{
            engine::Ref<engine::Transform>(&root), engine::Ref<engine::Transform>(bone)});
    for (int k = 0; k < 2; ++k) {
      ParticleEngineSystem& s = ParticleEngineApi::CreateSystem();
      s.particleCount = particles;
      s.lifetime = 1.5f;
      s.applyInitialVelocity = true;
      s.initialVelocityMin = {-1, -1, -1};
      s.initialVelocityMax = {1, 1, 1};
      // Particles beyond the vertex count start again in a further layer: on the plain mesh
      // particle 64 returns to vertex 0, half a unit along z.
      s.layerOffset = {0, 0, 0.5f};
      if (k == 0) {
        s.sourceMode = ParticleSourceMode::MeshSource;
        s.meshSource = ParticleEngineApi::CreateMeshSourceObject(plain);
        auto m = ParticleEngineApi::CreateManipulator(ManipulatorKind::SingleEffect, -1,
                                                      world.Create("Pull").transform(), s, 100.0f, 1.0f);
        m->mainEffect.kind = ManipulatorEffectKind::SkinnedMeshTargets;
        m->mainEffect.transition = EffectTransition::Lerp;
        m->mainEffect.skinnedMeshTarget.gameObject = &skinned;
      } else {
        s.sourceMode = ParticleSourceMode::SkinnedMeshSource;
        // A stride of 3 uses every third vertex, so particle 2 sits on vertex 6.
        s.skinnedMeshSource = ParticleEngineSystem::CreateSkinnedMeshSourceObject(skinned.transform(), 3);
      }
      systems.push_back(&s);
    }
  }

  // The angle is set from the frame number and not added up: frame 10 gives 30 degrees however
  // often it is called, which keeps runs repeatable.
  void Animate(int frame) const {
    bone->set_localRotation(engine::Quaternion::Euler(0, 0, 3.0f * static_cast<float>(frame)));
  }
};

}  // namespace effects::testing
