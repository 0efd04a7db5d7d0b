// Worker threads: results do not depend on the number of workers, and a heavy run with count
// changes stays clean (this test runs under ThreadSanitizer in CI), in the Transform, State, Paint
// and Projection source modes, with and without turbulence.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "effects/core/particle_resources.h"
#include "effects/events/particle_event.h"
#include "effects/manipulators/particle_manipulator.h"
#include "tests/effects/core/record_hash.h"
#include "tests/effects/particle_fixture.h"
#include "tests/effects/sources/mesh_source_systems.h"
#include "tests/effects/sources/ray_source_systems.h"

namespace effects {
namespace {

using engine::Vector3;

using testing::Hash;

// A 16 x 16 image with a transparent diagonal.
engine::AssetRef<engine::Texture2D> Picture() {
  auto texture = engine::AssetRef<engine::Texture2D>::Make(16, 16);
  engine::Array<engine::Color32> pixels(256, engine::Color32(200, 100, 50, 255));
  for (int i = 0; i < 16; ++i) pixels[i * 17] = engine::Color32(0, 0, 0, 0);
  texture->SetPixels32(pixels);
  texture->Apply();
  return texture;
}

// A run of `systems` fountains with count changes every `changeEvery` frames, and a Script
// system fed by the fountains' deaths; returns a hash of the records every frame shows (read at
// once after the frame, as the renderer reads them) and of every record and position at the end.
std::uint64_t RunSystems(int workers, int systems, int particles, int frames, int changeEvery) {
  engine::WorkerPool::Configure(workers);
  ParticleEngineApi::ResetStatics();
  ParticleEngineApi::inlinePassParticles = 0;  // every pass on the workers, however small
  RegisterParticleResources();
  engine::SystemRandom::ReseedDefaults(42);
  std::uint64_t result = 0;
  {
    engine::testing::HeadlessWorld world;
    world.Create("ParticleManager").AddComponent<ParticleEngineApi>();
    ParticleEngineSystem& sparks = ParticleEngineApi::CreateSystem();
    sparks.particleCount = 64;
    sparks.lifetime = 0.5f;
    sparks.sourceMode = ParticleSourceMode::Script;
    std::vector<ParticleEngineSystem*> fountains;
    for (int k = 0; k < systems; ++k) {
      ParticleEngineSystem& s = ParticleEngineApi::CreateSystem();
      s.systemTransform->set_position({static_cast<float>(k), 0, 0});
      s.particleCount = particles;
      s.lifetime = 1.0f + 0.1f * static_cast<float>(k);
      s.gravity = {0, 9.81f, 0};
      s.applyInitialVelocity = true;
      s.initialVelocityMin = {-1, 4, -1};
      s.initialVelocityMax = {1, 6, 1};
      s.rotationSpeedMax = 90;
      s.eventSink = [&sparks](ParticleEngineSystem& system, int index, ParticleEventCondition c) {
        if (c == ParticleEventCondition::Death && index % 97 == 0)
          system.PostEmission(sparks, system.particleArrays.position[static_cast<std::size_t>(index)],
                              {0, 1, 0}, {255, 200, 0, 255});
      };
      // The source modes and turbulence kinds take turns: Transform, a State from an image with
      // simplex turbulence, Transform with Perlin turbulence, a State with still simplex noise.
      if (k % 2 == 1) {
        ParticleEngineApi::AddTextureState(s, Picture(), "picture", 0.1f, Vector3::zero);
        s.sourceMode = ParticleSourceMode::State;
      }
      s.turbulenceKind = k % 4 == 2 ? 2 : (k % 2 == 1 ? 1 : 0);
      s.turbulenceTimeScale = k % 4 == 3 ? 0.0f : 1.0f;
      fountains.push_back(&s);
    }
    testing::RaySourceSystems raySources(world, particles, Picture());
    for (ParticleEngineSystem* s : raySources.systems()) fountains.push_back(s);
    const testing::MeshSourceSystems meshes(world, particles);
    Hash hash;
    for (int frame = 1; frame <= frames; ++frame) {
      if (changeEvery > 0 && frame % changeEvery == 0)
        for (std::size_t k = 0; k < fountains.size(); ++k)
          fountains[k]->particleCount =
              particles / 2 + (frame / changeEvery % 2) * particles / 2 + static_cast<int>(k);
      raySources.Edit(frame);
      meshes.Animate(frame);
      world.Step();
      for (const ParticleEngineSystem* s : fountains) hash.Add(s->particleSystem->records());
    }
    fountains.insert(fountains.end(), meshes.systems.begin(), meshes.systems.end());
    for (ParticleEngineSystem* s : fountains) {
      s->WaitIdle();
      hash.Add(s->particleSystem->records());
      hash.Add(s->particleArrays.position);
      hash.Add(s->particleArrays.velocity);
    }
    sparks.WaitIdle();
    hash.Add(sparks.particleSystem->records());
    EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, "")) << workers << " workers";
    result = hash.value;
  }
  engine::WorkerPool::Configure(0);
  return result;
}

// A world with a manager and seeded generators for one run on `workers` threads; the pool goes
// back to inline work at the end.
class ThreadedRun {
 public:
  explicit ThreadedRun(int workers) {
    engine::WorkerPool::Configure(workers);
    ParticleEngineApi::ResetStatics();
    ParticleEngineApi::inlinePassParticles = 0;  // every pass on the workers, however small
    RegisterParticleResources();
    engine::SystemRandom::ReseedDefaults(42);
    world_.emplace();
    world_->Create("ParticleManager").AddComponent<ParticleEngineApi>();
  }
  ~ThreadedRun() {
    world_.reset();
    engine::WorkerPool::Configure(0);
  }
  ThreadedRun(const ThreadedRun&) = delete;
  ThreadedRun& operator=(const ThreadedRun&) = delete;
  engine::testing::HeadlessWorld& world() { return *world_; }

 private:
  std::optional<engine::testing::HeadlessWorld> world_;
};

// Two Script systems whose Death handlers emit into each other and into themselves through the
// public operations (on a pass's worker); returns a hash of both systems' records, and the number
// of particles alive in each.
struct PingPong {
  std::uint64_t hash = 0;
  int aliveA = 0, aliveB = 0;
};

PingPong RunPingPong(int workers) {
  PingPong result;
  ThreadedRun run(workers);
  ParticleEngineSystem& a = ParticleEngineApi::CreateSystem();
  ParticleEngineSystem& b = ParticleEngineApi::CreateSystem();
  for (ParticleEngineSystem* s : {&a, &b}) {
    s->particleCount = 200;
    s->lifetime = 0.25f;
    s->sourceMode = ParticleSourceMode::Script;
  }
  auto onA = ParticleEngineApi::CreateEvent(a);
  onA->condition = ParticleEventCondition::Death;
  onA->action = ParticleEventAction::CallHandlers;
  onA->add_Handler([&](const EventParticle& p) {
    b.EmitBurst(2, {255, 0, 0, 255}, p.position, {-1, 1, 0}, {1, 2, 0});
    if (p.index % 3 == 0) a.EmitParticle({0, 0, 255, 255}, p.position, {0, 3, 0});
    if (p.index % 7 == 0) ParticleEngineSystem::SetEmit(b, true);
  });
  auto onB = ParticleEngineApi::CreateEvent(b);
  onB->condition = ParticleEventCondition::Death;
  onB->action = ParticleEventAction::CallHandlers;
  onB->add_Handler([&](const EventParticle& p) {
    if (p.index % 2 == 0) ParticleEngineApi::Emit(a, p.position, {0, 1, 1}, engine::Color::green);
    if (p.index % 5 == 0) b.EmitBurstAt(1, {0, 255, 0, 255}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 2, 0});
  });
  for (int frame = 0; frame < 10; ++frame) run.world().Step();
  a.EmitBurst(20, {255, 255, 255, 255}, Vector3::zero, {-1, 2, -1}, {1, 4, 1});
  for (int frame = 0; frame < 150; ++frame) run.world().Step();
  Hash hash;
  for (ParticleEngineSystem* s : {&a, &b}) {
    s->WaitIdle();
    hash.Add(s->particleSystem->records());
    hash.Add(s->particleArrays.position);
  }
  for (const Particle& p : a.particleSystem->records()) result.aliveA += p.position.y < 1000 ? 1 : 0;
  for (const Particle& p : b.particleSystem->records()) result.aliveB += p.position.y < 1000 ? 1 : 0;
  EXPECT_FALSE(run.world().log().Contains(engine::LogLevel::Error, "")) << workers << " workers";
  EXPECT_FALSE(run.world().log().Contains(engine::LogLevel::Warning, "")) << workers << " workers";
  result.hash = hash.value;
  return result;
}

// Under ThreadSanitizer this also proves the handlers' calls race with nothing; with one worker
// a call that waited for the other system's queue from inside the pass would never return.
TEST(ParticleThreads, HandlersEmittingIntoEachOtherGiveTheSameParticlesOnAnyNumberOfWorkers) {
  const PingPong inline_ = RunPingPong(0);
  EXPECT_GT(inline_.aliveA, 0);
  EXPECT_GT(inline_.aliveB, 0);
  for (int workers : {1, 4}) EXPECT_EQ(RunPingPong(workers).hash, inline_.hash) << workers << " workers";
}

TEST(ParticleThreads, AHandlerWaitingForAnotherSystemIsRefusedNotDeadlocked) {
  ThreadedRun run(1);
  ParticleEngineSystem& a = ParticleEngineApi::CreateSystem();
  ParticleEngineSystem& b = ParticleEngineApi::CreateSystem();
  a.particleCount = 50;
  a.lifetime = 0.1f;
  auto death = ParticleEngineApi::CreateEvent(a);
  death->condition = ParticleEventCondition::Death;
  death->action = ParticleEventAction::CallHandlers;
  death->add_Handler([&](const EventParticle&) { ParticleEngineSystem::SetParticleCount(b, 10); });
  for (int frame = 0; frame < 40; ++frame) run.world().Step();
  a.WaitIdle();
  EXPECT_TRUE(run.world().log().Contains(engine::LogLevel::Error, "cannot be waited for from a calculation"));
}

// A global manipulator handing transform targets to three systems: each system draws its targets
// from a counter of its own, so the particles are the same for any number of workers.
std::uint64_t RunGlobalTargets(int workers) {
  ThreadedRun run(workers);
  std::vector<ParticleEngineSystem*> systems;
  for (int k = 0; k < 3; ++k) {
    ParticleEngineSystem& s = ParticleEngineApi::CreateSystem();
    s.particleCount = 300;
    s.lifetime = 0.5f + 0.2f * static_cast<float>(k);
    s.applyInitialVelocity = true;
    s.initialVelocityMin = {-2, -2, -2};
    s.initialVelocityMax = {2, 2, 2};
    systems.push_back(&s);
  }
  engine::GameObject& place = run.world().Create("Targets");
  auto m = ParticleEngineApi::CreateManipulator(ManipulatorKind::SingleEffect, -1, place.transform(), 100, 1);
  m->mainEffect.kind = ManipulatorEffectKind::TransformTargets;
  m->mainEffect.transition = EffectTransition::Set;
  for (int t = 0; t < 7; ++t) {
    engine::GameObject& target = run.world().Create("Target");
    target.transform().set_position({static_cast<float>(t), 1, 0});
    TransformSnapshot snapshot;
    snapshot.SetTransform(&target.transform());
    m->mainEffect.targets.push_back(snapshot);
  }
  for (int frame = 0; frame < 90; ++frame) run.world().Step();
  Hash hash;
  for (ParticleEngineSystem* s : systems) {
    s->WaitIdle();
    hash.Add(s->particleArrays.targetIndex);
    hash.Add(s->particleSystem->records());
  }
  EXPECT_FALSE(run.world().log().Contains(engine::LogLevel::Error, "")) << workers << " workers";
  return hash.value;
}

TEST(ParticleThreads, AGlobalTargetEffectGivesTheSameTargetsOnAnyNumberOfWorkers) {
  const std::uint64_t inline_ = RunGlobalTargets(0);
  for (int workers : {1, 8}) EXPECT_EQ(RunGlobalTargets(workers), inline_) << workers << " workers";
}

TEST(ParticleThreads, RecordsAreBitIdenticalForAnyNumberOfWorkers) {
  const std::uint64_t inline_ = RunSystems(0, 4, 1000, 120, 40);
  for (int workers : {1, 2, 4, 8})
    EXPECT_EQ(RunSystems(workers, 4, 1000, 120, 40), inline_) << workers << " workers";
}

TEST(ParticleThreads, EightSystemsOfTenThousandWithCountChangesRunClean) {
  (void)RunSystems(8, 8, 10000, 90, 30);
}

}  // namespace
}  // namespace effects
