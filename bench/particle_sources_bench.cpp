// Particle sources and turbulence: ns per 3-D and 4-D simplex noise call, the simplex and Perlin
// turbulence passes at 100k particles, the calculation pass in the State mode at 100k particles
// over a 10k-point state, in the Paint and Projection modes at 100k particles (with the main
// thread's preparation of those two sources) and in the Mesh and skinned-mesh modes over a
// 10k-vertex mesh; and the skinning of 10k vertices alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_resources.h"
#include "effects/sources/mesh_points.h"
#include "effects/sources/ray_placed_sources.h"
#include "effects/turbulence/simplex_noise.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/testing/headless_world.h"
#include "platform/workers/worker_pool.h"

namespace effects {
namespace {

using engine::Vector3;

constexpr float kStep = 1.0f / 60.0f;

std::vector<double> Coordinates(std::size_t n) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
  std::vector<double> values(n);
  for (double& v : values) v = coordinate(random);
  return values;
}

void BM_SimplexNoise3(benchmark::State& state) {
  const SimplexNoise noise;
  const std::vector<double> c = Coordinates(3 * 1024);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(noise.Noise3(c[i], c[i + 1], c[i + 2]));
    i = (i + 3) % (c.size() - 3);
  }
}
BENCHMARK(BM_SimplexNoise3);

void BM_SimplexNoise4(benchmark::State& state) {
  const SimplexNoise noise;
  const std::vector<double> c = Coordinates(4 * 1024);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(noise.Noise4(c[i], c[i + 1], c[i + 2], c[i + 3]));
    i = (i + 4) % (c.size() - 4);
  }
}
BENCHMARK(BM_SimplexNoise4);

// One turbulence pass over n living particles spread over a 20-unit cube; the argument after the
// count is the kind (1 simplex moving with the clock, 2 Perlin).
void BM_TurbulencePass(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  ParticleArrays arrays;
  arrays.rebirth.assign(n, 1);
  arrays.life.assign(n, 0.5f);
  arrays.velocity.assign(n, Vector3::zero);
  const std::vector<double> c = Coordinates(3 * n);
  for (std::size_t i = 0; i < n; ++i)
    arrays.position.emplace_back(static_cast<float>(c[3 * i] / 10), static_cast<float>(c[3 * i + 1] / 10),
                                 static_cast<float>(c[3 * i + 2] / 10));
  CalculationWorkItem work;
  work.settings.turbulenceKind = static_cast<int>(state.range(1));
  work.settings.particleCount = static_cast<int>(n);
  work.settings.lifetime = 1;
  work.step = kStep;
  TurbulenceWorkItem item;
  item.workItem = &work;
  for (auto _ : state) {
    ApplyTurbulence(item, arrays, n);
    work.engineTime += kStep;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TurbulencePass)->Args({100'000, 1})->Args({100'000, 2})->Unit(benchmark::kMicrosecond);

// A fresh manager state: statics, resources and the shared generators' seeds.
void ResetEngine() {
  ParticleEngineApi::ResetStatics();
  RegisterParticleResources();
  engine::SystemRandom::ReseedDefaults(3);
}

// A calculation work item over the settings of `s`, as the preparation fills it for one step.
void SetUpPassItem(CalculationWorkItem& item, ParticleEngineSystem& s) {
  item.system = &s;
  item.settings = s;
  item.settings.DetachShared();
  item.step = item.prepareDeltaTime = kStep;
  item.engineTime = ParticleEngineApi::engineTime;
  item.parkingPosition = ParticleEngineApi::parkingPosition;
}

// A new system of n particles living 2 s, under one manager, calculated on the main thread.
ParticleEngineSystem& NewSystem(engine::testing::HeadlessWorld& world, int n) {
  engine::WorkerPool::Configure(0);
  world.Create("ParticleManager").AddComponent<ParticleEngineApi>();
  ParticleEngineSystem& s = ParticleEngineApi::CreateSystem();
  s.particleCount = n;
  s.lifetime = 2.0f;
  return s;
}

// Runs the frames that bring a new system's particles up, and waits for its calculation.
void StartUp(engine::testing::HeadlessWorld& world, ParticleEngineSystem& s) {
  for (int frame = 0; frame < 12; ++frame) world.Step();
  s.WaitIdle();
}

// The calculation pass alone, once per iteration, with the clock moving on.
void RunPasses(benchmark::State& state, ParticleEngineSystem& s, CalculationWorkItem& item) {
  for (auto _ : state) {
    s.calculationIdle = false;
    ParticleEngineSystem::CalculateParticles(item);
    item.engineTime += kStep;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The calculation pass of a State-mode system of 100k particles over a 10k-point state.
void BM_StateModePass(benchmark::State& state) {
  ResetEngine();
  engine::testing::HeadlessWorld world;
  ParticleEngineSystem& s = NewSystem(world, static_cast<int>(state.range(0)));
  auto cloud = std::make_shared<PointCloudSource>();
  for (int k = 0; k < 10'000; ++k) {
    cloud->positions.push_back({static_cast<float>(k % 100), static_cast<float>(k / 100), 0});
    cloud->normals.push_back({0, 0, 1});
  }
  ParticleEngineSystem::AddState(s, cloud);
  s.sourceMode = ParticleSourceMode::State;
  StartUp(world, s);
  CalculationWorkItem item;
  SetUpPassItem(item, s);
  item.activeState = cloud;
  RunPasses(state, s, item);
}
BENCHMARK(BM_StateModePass)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// A system of n particles in the Paint mode over 10k positions painted on a box (argument 5), or
// in the Projection mode over a 64 x 64 image projected onto a wall (argument 6), started up.
ParticleEngineSystem& RaySourceSystem(engine::testing::HeadlessWorld& world, int n, ParticleSourceMode mode) {
  ParticleEngineSystem& s = NewSystem(world, n);
  engine::GameObject& wall = world.Create("Wall");
  wall.transform().set_position({0, 0, 10});
  wall.transform().set_localScale({100, 100, 1});
  wall.AddComponent<engine::BoxCollider>();
  s.colorSource = ColorSource::Source;
  s.sourceMode = mode;
  ParticleEngineApi::CreatePaint(s);
  for (int k = 0; k < 10'000; ++k)
    ParticleEngineApi::Paint(s, &wall.transform(), {255, 128, 0, 255},
                             {static_cast<float>(k % 100) * 0.1f, static_cast<float>(k / 100) * 0.1f, 9.5f},
                             {0, 0, -1});
  auto image = engine::AssetRef<engine::Texture2D>::Make(64, 64);
  image->SetPixels32(engine::Array<engine::Color32>(64 * 64, engine::Color32(0, 128, 255, 255)));
  image->Apply();
  s.projection->texture = image;
  StartUp(world, s);
  return s;
}

// The calculation pass alone, over the points the preparation handed over.
void BM_RaySourcePass(benchmark::State& state) {
  ResetEngine();
  engine::testing::HeadlessWorld world;
  const auto mode = static_cast<ParticleSourceMode>(state.range(1));
  ParticleEngineSystem& s = RaySourceSystem(world, static_cast<int>(state.range(0)), mode);
  CalculationWorkItem item;
  SetUpPassItem(item, s);
  if (mode == ParticleSourceMode::Paint)
    PreparePaintSource(s, item);
  else
    PrepareProjectionSource(s, item);
  RunPasses(state, s, item);
}
BENCHMARK(BM_RaySourcePass)
    ->Args({100'000, static_cast<int>(ParticleSourceMode::Paint)})
    ->Args({100'000, static_cast<int>(ParticleSourceMode::Projection)})
    ->Unit(benchmark::kMicrosecond);

// The main thread's share of a frame: the paint refresh of 10k positions and their copy, or the
// 4096 rays of the projection and their copy.
void BM_RaySourcePreparation(benchmark::State& state) {
  ResetEngine();
  engine::testing::HeadlessWorld world;
  const auto mode = static_cast<ParticleSourceMode>(state.range(1));
  ParticleEngineSystem& s = RaySourceSystem(world, static_cast<int>(state.range(0)), mode);
  for (auto _ : state) {
    CalculationWorkItem item;
    benchmark::DoNotOptimize(mode == ParticleSourceMode::Paint ? PreparePaintSource(s, item)
                                                               : PrepareProjectionSource(s, item));
  }
}
BENCHMARK(BM_RaySourcePreparation)
    ->Args({100'000, static_cast<int>(ParticleSourceMode::Paint)})
    ->Args({100'000, static_cast<int>(ParticleSourceMode::Projection)})
    ->Unit(benchmark::kMicrosecond);

// The calculation pass of a system of 100k particles on a 10k-vertex mesh: plain (argument 0), or
// skinned by two bones (1), which the pass skins first.
void BM_MeshModePass(benchmark::State& state) {
  ResetEngine();
  engine::testing::HeadlessWorld world;
  ParticleEngineSystem& s = NewSystem(world, static_cast<int>(state.range(0)));
  StartUp(world, s);
  auto vertices = std::make_shared<std::vector<Vector3>>();
  std::vector<engine::BoneWeight> weights;
  for (int k = 0; k < 10'000; ++k) {
    vertices->push_back({static_cast<float>(k % 100), static_cast<float>(k / 100), 0});
    weights.push_back({.boneIndex1 = 1, .weight0 = 0.25f, .weight1 = 0.75f});
  }
  const bool skinned = state.range(1) == 1;
  s.sourceMode = skinned ? ParticleSourceMode::SkinnedMeshSource : ParticleSourceMode::MeshSource;
  CalculationWorkItem item;
  SetUpPassItem(item, s);
  const auto normals = std::make_shared<std::vector<Vector3>>(vertices->size(), Vector3(0, 0, 1));
  if (skinned) {
    auto points = std::make_shared<SkinnedPoints>();
    points->input = {vertices, std::make_shared<std::vector<engine::BoneWeight>>(std::move(weights)),
                     std::make_shared<std::vector<engine::Matrix4x4>>(std::vector<engine::Matrix4x4>{
                         engine::Matrix4x4::identity, engine::Matrix4x4::Translate({0, 1, 0})})};
    points->normals = normals;
    item.skinnedPoints = points;
    item.computeSkinnedVertices = true;
  } else {
    item.meshPoints = std::make_shared<MeshPoints>(MeshPoints{vertices, normals});
  }
  RunPasses(state, s, item);
}
BENCHMARK(BM_MeshModePass)->Args({100'000, 0})->Args({100'000, 1})->Unit(benchmark::kMicrosecond);

// Skinning alone: four bone matrices blended per vertex and one point transformed.
void BM_SkinVertices(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  auto vertices = std::make_shared<std::vector<Vector3>>(n, Vector3(1, 2, 3));
  const SkinningInput input{vertices,
                            std::make_shared<std::vector<engine::BoneWeight>>(
                                n, engine::BoneWeight{.boneIndex1 = 1, .weight0 = 0.25f, .weight1 = 0.75f}),
                            std::make_shared<std::vector<engine::Matrix4x4>>(std::vector<engine::Matrix4x4>{
                                engine::Matrix4x4::identity, engine::Matrix4x4::Translate({0, 1, 0})})};
  std::vector<Vector3> out;
  for (auto _ : state) {
    SkinVertices(input, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SkinVertices)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace effects
