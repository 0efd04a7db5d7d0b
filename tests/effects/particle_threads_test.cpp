// Worker threads: results do not depend on the number of workers, and a heavy run with count
// changes stays clean (this test runs under ThreadSanitizer in CI), in the Transform, State, Paint
// and Projection source modes, with and without turbulence.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "effects/particle_resources.h"
#include "tests/effects/particle_fixture.h"
#include "tests/effects/ray_source_systems.h"

namespace effects {
namespace {

using engine::Vector3;

// FNV-1a over raw bytes.
struct Hash {
  std::uint64_t value = 1469598103934665603ULL;
  template <class T>
  void Add(const std::vector<T>& items) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(items.data());
    for (std::size_t k = 0; k < items.size() * sizeof(T); ++k) value = (value ^ bytes[k]) * 1099511628211ULL;
  }
};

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
// system fed by the fountains' deaths; returns a hash of every record and position at the end.
std::uint64_t RunSystems(int workers, int systems, int particles, int frames, int changeEvery) {
  engine::WorkerPool::Configure(workers);
  ParticleEngineApi::ResetStatics();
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
    for (int frame = 1; frame <= frames; ++frame) {
      if (changeEvery > 0 && frame % changeEvery == 0)
        for (std::size_t k = 0; k < fountains.size(); ++k)
          fountains[k]->particleCount =
              particles / 2 + (frame / changeEvery % 2) * particles / 2 + static_cast<int>(k);
      raySources.Edit(frame);
      world.Step();
    }
    Hash hash;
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
