// Mesh and skinned-mesh sources: creation, skinning by bone blends, the checks of the skinning
// data, the mesh helpers, the Mesh and SkinnedMesh source modes of the pass, and the vertex
// targets of manipulators.
#include "effects/sources/mesh_source.h"

#include <gtest/gtest.h>

#include "effects/manipulators/particle_manipulator.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::BoneWeight;
using engine::Matrix4x4;
using engine::Vector3;
using testing::ParticleFixture;

engine::AssetRef<engine::Mesh> MakeMesh(std::vector<Vector3> vertices) {
  auto mesh = engine::AssetRef<engine::Mesh>::Make();
  mesh->set_vertices(engine::Array<Vector3>(vertices));
  std::vector<Vector3> normals(vertices.size(), Vector3(0, 0, 1));
  mesh->set_normals(engine::Array<Vector3>(normals));
  return mesh;
}

std::vector<Vector3> Row(int count) {
  std::vector<Vector3> v;
  for (int k = 0; k < count; ++k) v.push_back({static_cast<float>(k), 0, 0});
  return v;
}

// An object with a skinned renderer whose bones are children at the origin (bind poses identity);
// every vertex takes the given weight record.
struct SkinnedObject {
  engine::GameObject* object = nullptr;
  std::vector<engine::Transform*> bones;

  SkinnedObject(engine::testing::HeadlessWorld& world, std::vector<Vector3> vertices, int boneCount,
                BoneWeight weight) {
    object = &world.Create("Skinned");
    auto mesh = MakeMesh(std::move(vertices));
    std::vector<BoneWeight> weights(static_cast<std::size_t>(mesh->vertexCount()), weight);
    mesh->set_boneWeights(engine::Array<BoneWeight>(weights));
    std::vector<Matrix4x4> poses(static_cast<std::size_t>(boneCount), Matrix4x4::identity);
    mesh->set_bindposes(engine::Array<Matrix4x4>(poses));
    auto& renderer = object->AddComponent<engine::SkinnedMeshRenderer>();
    renderer.sharedMesh = mesh;
    std::vector<engine::Ref<engine::Transform>> refs;
    for (int b = 0; b < boneCount; ++b) {
      engine::Transform& bone = world.Create("Bone" + std::to_string(b), object).transform();
      bones.push_back(&bone);
      refs.emplace_back(&bone);
    }
    renderer.bones = engine::Array<engine::Ref<engine::Transform>>(refs);
  }
  engine::SkinnedMeshRenderer& renderer() const {
    return *object->GetComponent<engine::SkinnedMeshRenderer>();
  }
};

BoneWeight OneBone() { return {.weight0 = 1.0f}; }
BoneWeight HalfAndHalf() { return {.boneIndex1 = 1, .weight0 = 0.5f, .weight1 = 0.5f}; }

TEST_F(ParticleFixture, SkinnedVerticesAreTheBlendOfTheirBones) {
  struct Case {
    BoneWeight weight;
    Vector3 bone0, bone1, vertex, skinned;
  } cases[] = {
      {OneBone(), {0, 2, 0}, {0, 0, 0}, {1, 0, 0}, {1, 2, 0}},
      {HalfAndHalf(), {0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SkinnedObject skinned(world, {c.vertex}, 2, c.weight);
    auto source = ParticleEngineSystem::CreateSkinnedMeshSourceObject(skinned.object->transform());
    ASSERT_TRUE(source->initialized);
    EXPECT_EQ((*source->vertices())[0], Vector3::zero);  // zero bone matrices until the first update
    skinned.bones[0]->set_position(c.bone0);
    skinned.bones[1]->set_position(c.bone1);
    source->UpdateMatrix();
    source->ComputeSkinnedVertices();
    EXPECT_EQ((*source->vertices())[0], c.skinned);
    // The worker form gives the same, once its job has run.
    ParticleEngineSystem::PrepareSkinnedMesh(*source, true);
    EXPECT_EQ((*source->vertices())[0], c.skinned);
  }
}

TEST_F(ParticleFixture, BadSkinningDataIsRefusedWhenTheSourceIsMade) {
  struct Case {
    const char* what;
    BoneWeight weight;
    int boneCount;
    bool dropWeights;
    bool dropPoses;
  } cases[] = {
      {"a bone index past the bones", {.boneIndex2 = 2, .weight0 = 1}, 2, false, false},
      {"a negative bone index", {.boneIndex3 = -1, .weight0 = 1}, 2, false, false},
      {"no bone weights", OneBone(), 1, true, false},
      {"fewer bind poses than bones", OneBone(), 2, false, true},
  };
  for (const Case& c : cases) {
    SkinnedObject skinned(world, Row(3), c.boneCount, c.weight);
    engine::Mesh& mesh = *skinned.renderer().sharedMesh;
    if (c.dropWeights) mesh.set_boneWeights(engine::Array<BoneWeight>());
    if (c.dropPoses)
      mesh.set_bindposes(engine::Array<Matrix4x4>(std::vector<Matrix4x4>{Matrix4x4::identity}));
    auto source = std::make_shared<SkinnedMeshSourceObject>();
    source->transform = &skinned.object->transform();
    EXPECT_THROW(source->Initialize(), engine::ArgumentError) << c.what;
    EXPECT_FALSE(source->initialized) << c.what;
    EXPECT_THROW(ParticleEngineSystem::CreateSkinnedMeshSourceObject(skinned.object->transform()),
                 engine::ArgumentError)
        << c.what;
  }
  SkinnedObject fine(world, Row(3), 1, OneBone());
  for (int stride : {0, -1})
    EXPECT_THROW(ParticleEngineSystem::CreateSkinnedMeshSourceObject(fine.object->transform(), stride),
                 engine::ArgumentError);
}

TEST_F(ParticleFixture, ASourceWithoutAMeshFilterLogsAndStaysEmpty) {
  engine::GameObject& bare = world.Create("Bare");
  auto source = ParticleEngineSystem::CreateMeshSourceObject(bare.transform());
  EXPECT_FALSE(source->initialized);
  EXPECT_FALSE(source->mesh);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "No mesh filter found under Bare."));
  auto skinned = ParticleEngineSystem::CreateSkinnedMeshSourceObject(bare.transform());
  EXPECT_FALSE(skinned->initialized);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "No skinned mesh renderer found under Bare."));
  bare.AddComponent<engine::MeshFilter>();  // a filter without a mesh
  EXPECT_THROW(ParticleEngineSystem::CreateMeshSourceObject(bare.transform()), engine::MissingReferenceError);
}

TEST_F(ParticleFixture, MeshHelpersReadTheFiltersMeshNow) {
  engine::GameObject& object = world.Create("Mesh");
  auto& filter = object.AddComponent<engine::MeshFilter>();
  filter.set_sharedMesh(MakeMesh(Row(24)));
  object.transform().set_position({0, 10, 0});
  auto source = ParticleEngineSystem::CreateMeshSourceObject(object.transform());
  std::vector<Vector3> positions;
  const std::vector<Vector3>& filled = ParticleEngineSystem::GetMeshWorldVertices(positions, *source);
  ASSERT_EQ(filled.size(), 24u);
  EXPECT_EQ(filled[3], Vector3(3, 10, 0));
  std::vector<Vector3> own(24);
  const Vector3* data = own.data();
  EXPECT_EQ(ParticleEngineSystem::GetMeshWorldVertices(own, *source).data(), data);  // filled in place
  EXPECT_EQ(own[23], Vector3(23, 10, 0));
  auto swapped = MakeMesh(Row(2));
  filter.set_sharedMesh(swapped);
  EXPECT_EQ(ParticleEngineSystem::GetMeshVertices(*source), Row(2));
  EXPECT_TRUE(source->mesh == swapped);
}

TEST_F(ParticleFixture, SetPositionsFromSkinnedMeshBlendsEveryParticleTowardItsVertex) {
  ParticleEngineSystem& s = MakeSystem(10, 1.0f);
  s.calculate = false;
  SkinnedObject skinned(world, Row(4), 1, OneBone());
  skinned.bones[0]->set_position({0, 2, 0});
  auto source = ParticleEngineSystem::CreateSkinnedMeshSourceObject(skinned.object->transform());
  s.WaitIdle();
  for (Particle& p : s.particles) p.position = {0, 0, 8};
  ParticleEngineSystem::SetPositionsFromSkinnedMesh(s, *source, 0.0f);
  EXPECT_EQ(s.particles[4].position, Vector3(0, 0, 8));
  ParticleEngineSystem::SetPositionsFromSkinnedMesh(s, *source, 0.5f);
  EXPECT_EQ(s.particles[5].position, Vector3(0.5f, 1, 4));
  ParticleEngineSystem::SetPositionsFromSkinnedMesh(s, *source, 1.0f);
  for (int j : {0, 4, 8}) EXPECT_EQ(s.particles[static_cast<std::size_t>(j)].position, Vector3(0, 2, 0)) << j;
  EXPECT_EQ(s.particles[9].position, Vector3(1, 2, 0));
}

// A scene-built system whose sources name their objects initialises them when it wakes.
TEST_F(ParticleFixture, AWakingSystemInitialisesTheSourcesOfItsScene) {
  ParticleEngineSystem* system = nullptr;
  world.Build([&] {
    engine::GameObject& object = world.Create("Mesh");
    object.AddComponent<engine::MeshFilter>().set_sharedMesh(MakeMesh(Row(5)));
    SkinnedObject skinned(world, Row(3), 1, OneBone());
    system = &world.Create("System").AddComponent<ParticleEngineSystem>();
    system->meshSource->gameObject = &object;
    system->skinnedMeshSource->gameObject = skinned.object;
    EXPECT_FALSE(system->meshSource->initialized);
  });
  EXPECT_TRUE(system->meshSource->initialized);
  EXPECT_EQ(system->meshSource->vertexCount(), 5);
  EXPECT_TRUE(system->skinnedMeshSource->initialized);
  EXPECT_EQ(system->skinnedMeshSource->vertexCount(), 3);
}

// A Mesh-mode system of 250 particles on 100 vertices, a layer offset (0, 1, 0) in Local mode:
// three layers, each one unit above the last, placed by the mesh's object.
TEST_F(ParticleFixture, MeshModeRepeatsTheVerticesInLayers) {
  ParticleEngineSystem& s = MakeSystem(250, 1.0f);
  s.particleSystem->main.simulationSpace = engine::ParticleSimulationSpace::World;
  engine::GameObject& object = world.Create("Mesh");
  object.AddComponent<engine::MeshFilter>().set_sharedMesh(MakeMesh(Row(100)));
  object.transform().set_position({0, 0, 5});
  s.meshSource = ParticleEngineApi::CreateMeshSourceObject(object);
  s.sourceMode = ParticleSourceMode::MeshSource;
  s.layerOffset = {0, 1, 0};
  world.StepFrames(2);
  s.WaitIdle();
  const std::vector<Vector3>& target = s.particleArrays.targetPosition;
  EXPECT_EQ(target[7], Vector3(7, 0, 5));
  EXPECT_EQ(target[107], Vector3(7, 1, 5));
  EXPECT_EQ(target[249], Vector3(49, 2, 5));
  // In local space the mesh's placement is always dropped.
  s.particleSystem->main.simulationSpace = engine::ParticleSimulationSpace::Local;
  world.Step();
  s.WaitIdle();
  EXPECT_EQ(target[107], Vector3(7, 1, 0));
}

// The system's mesh sources are recreated for their object when they are copies, and give no
// pass without an object or a mesh.
TEST_F(ParticleFixture, MeshModesReplaceCopiedSourcesAndSkipMissingOnes) {
  ParticleEngineSystem& s = MakeSystem(4, 1.0f);
  s.particleSystem->main.simulationSpace = engine::ParticleSimulationSpace::World;
  s.sourceMode = ParticleSourceMode::SkinnedMeshSource;
  world.StepFrames(2);  // a new system's source has no object: no pass, no error
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
  SkinnedObject skinned(world, Row(8), 1, OneBone());
  s.skinnedMeshSource =
      ParticleEngineSystem::CreateSkinnedMeshSourceObject(skinned.object->transform(), 2)->Clone();
  world.StepFrames(2);
  s.WaitIdle();
  ASSERT_TRUE(s.skinnedMeshSource->initialized);
  EXPECT_EQ(s.skinnedMeshSource->vertexStride, 2);
  EXPECT_EQ(s.particleArrays.targetPosition[3], Vector3(6, 0, 0));  // vertex 3 x 2
  // A copy of the system's settings gets copies of its sources, made again when it is prepared.
  ParticleEngineSystem& copy = MakeSystem(4, 1.0f);
  s.CopySettingsTo(copy);
  ASSERT_NE(copy.skinnedMeshSource, s.skinnedMeshSource);
  EXPECT_FALSE(copy.skinnedMeshSource->initialized);
  EXPECT_EQ(copy.skinnedMeshSource->vertexStride, 2);
  world.Step();
  copy.WaitIdle();
  EXPECT_TRUE(copy.skinnedMeshSource->initialized);
  // A stride of 0 is refused with an error (logged); no pass is queued.
  s.skinnedMeshSource->vertexStride = 0;
  world.Step();
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "vertexStride 0 is below 1"));
}

TEST_F(ParticleFixture, SkinnedSourcesRefreshTheirBonesEveryIntervalOfFrames) {
  ParticleEngineSystem& s = MakeSystem(4, 1.0f);
  SkinnedObject skinned(world, Row(4), 1, OneBone());
  s.skinnedMeshSource = ParticleEngineSystem::CreateSkinnedMeshSourceObject(skinned.object->transform());
  s.sourceMode = ParticleSourceMode::SkinnedMeshSource;
  ParticleEngineApi::skinnedRefreshInterval = 3;
  MatrixArray last = s.skinnedMeshSource->boneMatrices;
  int refreshes = 0;
  for (int frame = 0; frame < 9; ++frame) {
    world.Step();
    s.WaitIdle();
    if (s.skinnedMeshSource->boneMatrices != last) ++refreshes;
    last = s.skinnedMeshSource->boneMatrices;
  }
  EXPECT_EQ(refreshes, 3);
}

// The skinned mode follows its bones: a 2-bone mesh whose second bone moves carries the
// particles of that bone's vertices with it, on four workers.
class ParticleSkinnedThreads : public ParticleFixture {
 protected:
  ParticleSkinnedThreads() : ParticleFixture(4) {}
};

TEST_F(ParticleSkinnedThreads, AMovingBoneMovesItsParticles) {
  ParticleEngineSystem& s = MakeSystem(4, 100.0f);
  s.particleSystem->main.simulationSpace = engine::ParticleSimulationSpace::World;
  s.skipVelocityEffects = true;  // pinned to their targets
  s.lifetimeOrdering = LifetimeOrdering::Burst;
  SkinnedObject skinned(world, Row(4), 2, OneBone());
  engine::Mesh& mesh = *skinned.renderer().sharedMesh;
  mesh.set_boneWeights(engine::Array<BoneWeight>(std::vector<BoneWeight>{
      OneBone(), OneBone(), {.boneIndex0 = 1, .weight0 = 1}, {.boneIndex0 = 1, .weight0 = 1}}));
  s.skinnedMeshSource = ParticleEngineSystem::CreateSkinnedMeshSourceObject(skinned.object->transform());
  s.sourceMode = ParticleSourceMode::SkinnedMeshSource;
  world.StepFrames(3);
  s.WaitIdle();
  EXPECT_EQ(s.particleArrays.position[2], Vector3(2, 0, 0));
  skinned.bones[1]->set_position({0, 3, 0});
  world.StepFrames(3);
  s.WaitIdle();
  EXPECT_EQ(s.particleArrays.position[1], Vector3(1, 0, 0));  // the still bone's vertex stays
  EXPECT_EQ(s.particleArrays.position[2], Vector3(2, 3, 0));
  EXPECT_EQ(s.particleArrays.position[3], Vector3(3, 3, 0));
}

// Skinned vertex targets skin on a worker, one job per source at a time: every update hands the
// passes the skinning queued by the update before it, whatever the timing of the workers.
TEST_F(ParticleSkinnedThreads, SkinnedVertexTargetsFollowTheBonesOneUpdateBehind) {
  SkinnedObject skinned(world, Row(200), 1, OneBone());
  ManipulatorEffect e;
  e.kind = ManipulatorEffectKind::SkinnedMeshTargets;
  e.skinnedMeshTarget.gameObject = skinned.object;
  for (int update = 0; update < 40; ++update) {
    skinned.bones[0]->set_position({0, static_cast<float>(update), 0});
    e.UpdateTargets();
    // Made at the first update, with zero bone matrices: every vertex at the origin.
    const Vector3 expected = update == 0 ? Vector3::zero : Vector3(199, static_cast<float>(update - 1), 0);
    ASSERT_EQ((*e.skinnedMeshTarget.vertices)[199], expected) << update;
  }
}

TEST_F(ParticleFixture, VertexTargetsComeFromTheMeshSources) {
  SkinnedObject skinned(world, Row(3), 1, OneBone());
  skinned.bones[0]->set_position({0, 4, 0});
  ManipulatorEffect skinnedEffect;
  skinnedEffect.kind = ManipulatorEffectKind::SkinnedMeshTargets;
  skinnedEffect.skinnedMeshTarget.gameObject = skinned.object;
  skinnedEffect.UpdateTargets();  // made now: the bones' first skinning is queued
  EXPECT_EQ((*skinnedEffect.skinnedMeshTarget.vertices)[2], Vector3::zero);
  skinnedEffect.UpdateTargets();
  ASSERT_TRUE(skinnedEffect.skinnedMeshTarget.initialized);
  EXPECT_EQ(*skinnedEffect.skinnedMeshTarget.vertices,
            (std::vector<Vector3>{{0, 4, 0}, {1, 4, 0}, {2, 4, 0}}));
  EXPECT_EQ(skinnedEffect.targetIndices.size(), 3u);
  // The copy of an effect has its own, not yet made, source.
  const ManipulatorEffect copy = skinnedEffect.Clone();
  ASSERT_TRUE(copy.skinnedMeshTargetSource);
  EXPECT_NE(copy.skinnedMeshTargetSource, skinnedEffect.skinnedMeshTargetSource);
  EXPECT_FALSE(copy.skinnedMeshTargetSource->initialized);

  engine::GameObject& object = world.Create("Mesh");
  object.AddComponent<engine::MeshFilter>().set_sharedMesh(MakeMesh(Row(2)));
  object.transform().set_position({0, 0, 1});
  ManipulatorEffect meshEffect;
  meshEffect.kind = ManipulatorEffectKind::MeshTargets;
  meshEffect.meshTarget.gameObject = &object;
  meshEffect.UpdateTargets();
  ASSERT_TRUE(meshEffect.meshTarget.initialized);
  EXPECT_EQ(*meshEffect.meshTarget.vertices, Row(2));
  EXPECT_EQ(meshEffect.meshMatrix.MultiplyPoint3x4({1, 0, 0}), Vector3(1, 0, 1));
}

TEST(ParticleAxisCurveSet, ACloneHasEqualKeysAndCurvesOfItsOwn) {
  AxisCurveSet set;
  set.x = engine::AnimationCurve({{0, 1}, {1, 2}});
  set.z = engine::AnimationCurve({{0, 3}});
  const std::shared_ptr<AxisCurveSet> copy = set.Clone();
  EXPECT_EQ(copy->Evaluate(0.5f), set.Evaluate(0.5f));
  copy->x.set_keys({{0, 9}});
  EXPECT_EQ(set.Evaluate(0).x, 1.0f);
  EXPECT_EQ(copy->Evaluate(0).x, 9.0f);
}

}  // namespace
}  // namespace effects
