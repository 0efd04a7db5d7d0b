#include "scenes/particles/particle_mesh_scene.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_resources.h"
#include "effects/examples/mesh_source_list.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/runtime/log.h"
#include "platform/scene/resources.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/particles/mesh_morph.h"
#include "scenes/particles/particle_demo_build.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kMeshPoints = 48;          // vertices of the ring and of the square
constexpr int kTailPoints = 21;          // vertices along the tail
constexpr float kTailLength = 4.0f;      // world units; the second bone sits half way
constexpr float kSwingDegrees = 50.0f;   // the second bone's swing either way
constexpr float kSwingPeriod = 1.5f;     // seconds
constexpr float kSwitchInterval = 2.0f;  // seconds between two mesh switches
constexpr float kReportInterval = 1.0f;  // seconds between two report lines

engine::AssetRef<engine::Mesh> MeshOf(std::string name, const std::vector<Vector3>& vertices) {
  auto mesh = engine::AssetRef<engine::Mesh>::Make();
  mesh->name = std::move(name);
  mesh->set_vertices(engine::Array<Vector3>(vertices));
  mesh->set_normals(engine::Array<Vector3>(std::vector<Vector3>(vertices.size(), Vector3::back)));
  return mesh;
}

std::vector<Vector3> Ring() {
  std::vector<Vector3> v;
  for (int k = 0; k < kMeshPoints; ++k) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / kMeshPoints;
    v.push_back({2.0f * std::cos(a), 2.0f * std::sin(a), 0});
  }
  return v;
}

std::vector<Vector3> Square() {
  std::vector<Vector3> v;
  constexpr int kSide = kMeshPoints / 4;
  for (int k = 0; k < kMeshPoints; ++k) {
    const float s = -2.0f + 4.0f * static_cast<float>(k % kSide) / kSide;
    switch (k / kSide) {
      case 0: v.push_back({s, -2, 0}); break;
      case 1: v.push_back({2, s, 0}); break;
      case 2: v.push_back({-s, 2, 0}); break;
      default: v.push_back({-2, -s, 0}); break;
    }
  }
  return v;
}

// A mesh object whose vertices read a picture along its outline (u from 0 to 1, v in the middle).
GameObject& MeshObject(std::string name, const Vector3& position, const std::vector<Vector3>& vertices) {
  GameObject& object = kit::Node(name, nullptr, position);
  auto mesh = MeshOf(std::move(name), vertices);
  std::vector<engine::Vector2> uv;
  for (std::size_t k = 0; k < vertices.size(); ++k)
    uv.push_back({static_cast<float>(k) / static_cast<float>(vertices.size()), 0.5f});
  mesh->set_uv(engine::Array<engine::Vector2>(uv));
  object.AddComponent<engine::MeshFilter>().set_sharedMesh(mesh);
  return object;
}

// A strip along x with two bones, at its root and half way; the first half follows the root bone,
// the second half the middle bone, and the vertex at the joint takes half of each.
GameObject& Tail(const Vector3& position, engine::Transform*& middleBone) {
  GameObject& tail = kit::Node("Tail", nullptr, position);
  engine::Transform& root = kit::Node("TailRoot", &tail).transform();
  middleBone = &kit::Node("TailMiddle", &root.gameObject(), {kTailLength / 2, 0, 0}).transform();
  std::vector<Vector3> vertices;
  std::vector<engine::BoneWeight> weights;
  for (int k = 0; k < kTailPoints; ++k) {
    const float x = kTailLength * static_cast<float>(k) / (kTailPoints - 1);
    vertices.push_back({x, 0, 0});
    if (2 * k == kTailPoints - 1)
      weights.push_back({.boneIndex1 = 1, .weight0 = 0.5f, .weight1 = 0.5f});
    else
      weights.push_back({.boneIndex0 = 2 * k < kTailPoints ? 0 : 1, .weight0 = 1});
  }
  auto mesh = MeshOf("Tail", vertices);
  mesh->set_boneWeights(engine::Array<engine::BoneWeight>(weights));
  // A bind pose takes a mesh-space vertex into its bone's space, as the bones stand now.
  const engine::Matrix4x4 meshToWorld = tail.transform().localToWorldMatrix();
  mesh->set_bindposes(engine::Array<engine::Matrix4x4>(std::vector<engine::Matrix4x4>{
      root.worldToLocalMatrix() * meshToWorld, middleBone->worldToLocalMatrix() * meshToWorld}));
  auto& renderer = tail.AddComponent<engine::SkinnedMeshRenderer>();
  renderer.sharedMesh = mesh;
  renderer.bones = engine::Array<engine::Ref<engine::Transform>>(std::vector<engine::Ref<engine::Transform>>{
      engine::Ref<engine::Transform>(&root), engine::Ref<engine::Transform>(middleBone)});
  return tail;
}

effects::ParticleEngineSystem& PinnedSystem(std::string name, effects::ParticleSourceMode mode, int count) {
  auto& system = PrefabSystem(std::move(name), Vector3::zero, count, 2.0f);
  system.GetComponent<engine::ParticleSystem>()->main.simulationSpace =
      engine::ParticleSimulationSpace::World;
  system.sourceMode = mode;
  system.lifetimeOrdering = effects::LifetimeOrdering::Random;
  system.skipVelocityEffects = true;  // each particle stays on its vertex
  system.sizeMin = system.sizeMax = 0.2f;
  system.useSizeOverLifetime = false;
  return system;
}

// Swings the tail, switches the plain mesh and reports: the mesh in use, how far the morph still
// is from the shape it heads for, and where the tail's tip is, from a skinning of the tail that
// the driver has made off the main thread each frame, as the bones stand after the swing.
class MeshSceneDriver final : public engine::Script {
 public:
  ENGINE_COMPONENT(MeshSceneDriver)

  engine::Ref<engine::Transform> middleBone;
  engine::Ref<effects::MeshSourceList> sources;
  engine::Ref<MeshMorph> morph;
  std::shared_ptr<effects::SkinnedMeshSourceObject> tipSkin;

  void Update() override {
    const float t = engine::Time::timeSinceLevelLoad();  // the same swing at every load
    const float swing = kSwingDegrees * std::sin(2.0f * std::numbers::pi_v<float> * t / kSwingPeriod);
    middleBone->set_localRotation(engine::Quaternion::Euler(0, 0, swing));
    effects::ParticleEngineSystem::PrepareSkinnedMesh(*tipSkin, false);
    const int wanted = static_cast<int>(t / kSwitchInterval) % 2;
    if (wanted != inUse_ && !sources->meshSources.empty()) {
      sources->UseMeshSource(wanted);
      inUse_ = wanted;
    }
    report_ -= engine::Time::deltaTime();
    if (report_ > 0) return;
    report_ += kReportInterval;
    const auto skinned = tipSkin->vertices();  // waits for the skinning queued above
    if (!skinned || skinned->size() < static_cast<std::size_t>(kTailPoints)) return;
    const Vector3 tip = skinned->back();
    engine::Debug::Log(fmt::format(
        "Meshes: the {} in use; the morph {:.2f} from the {}, its first particle {}; the tail tip at "
        "({:.2f}, {:.2f}, {:.2f})",
        sources->meshSources[static_cast<std::size_t>(inUse_)]->gameObject->name,
        static_cast<double>(morph->Distance()), morph->Heading(), morph->FirstColor(),
        static_cast<double>(tip.x), static_cast<double>(tip.y), static_cast<double>(tip.z)));
  }

 private:
  int inUse_ = 0;
  float report_ = kReportInterval;
};

}  // namespace

void BuildParticleMeshScene() {
  using namespace demo_scene;
  effects::RegisterParticleResources();
  MainCamera({0.0f, 0.0f, -14.0f});
  Node("ParticleManager").AddComponent<effects::ParticleEngineApi>();

  auto& meshSystem = PinnedSystem("MeshParticles", effects::ParticleSourceMode::MeshSource, kMeshPoints);
  auto& list = Node("MeshSources").AddComponent<effects::MeshSourceList>();
  list.system = &meshSystem;
  GameObject& ring = MeshObject("Ring", {-3.5f, 0, 0}, Ring());
  GameObject& square = MeshObject("Square", {-3.5f, 0, 0}, Square());
  list.sourceObjects = {&ring, &square};

  engine::Transform* middle = nullptr;
  GameObject& tail = Tail({1.0f, 0, 0}, middle);
  auto& tailSystem =
      PinnedSystem("TailParticles", effects::ParticleSourceMode::SkinnedMeshSource, kTailPoints);
  tailSystem.skinnedMeshSource =
      effects::ParticleEngineSystem::CreateSkinnedMeshSourceObject(tail.transform());

  // Above them, the morph goes from the ring to the square to the tail's strip, and round again.
  MeshMorph& morph = AddMeshMorph({0, 4.5f, 0}, ring.GetComponent<engine::MeshFilter>()->sharedMesh(),
                                  square.GetComponent<engine::MeshFilter>()->sharedMesh(),
                                  tail.GetComponent<engine::SkinnedMeshRenderer>()->sharedMesh);

  auto& driver = Node("MeshSceneDriver").AddComponent<MeshSceneDriver>();
  driver.middleBone = middle;
  driver.sources = &list;
  driver.morph = &morph;
  driver.tipSkin = effects::ParticleEngineSystem::CreateSkinnedMeshSourceObject(tail.transform());
  AddDemoSceneSwitcher("Particle meshes", true);
}

}  // namespace scenes
