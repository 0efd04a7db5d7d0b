#pragma once
// A world with a particle manager, the engine's prefabs registered and every generator seeded, so
// runs are repeatable. Work items run on the calling thread unless a test asks for workers.

#include <gtest/gtest.h>

#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_resources.h"
#include "platform/math/random.h"
#include "platform/testing/headless_world.h"
#include "platform/workers/worker_pool.h"

namespace effects::testing {

class ParticleFixture : public ::testing::Test {
 protected:
  explicit ParticleFixture(int workers = 0) : workers_(Configure(workers)) {
    manager = &world.Create("ParticleManager").AddComponent<ParticleEngineApi>();
  }
  ~ParticleFixture() override { engine::WorkerPool::Configure(0); }

  // A Transform-mode system at the origin with `count` particles of `lifetime` seconds, started up.
  ParticleEngineSystem& MakeSystem(int count, float lifetime) {
    ParticleEngineSystem& s = ParticleEngineApi::CreateSystem();
    s.particleCount = count;
    s.lifetime = lifetime;
    for (int frame = 0; frame < 20 && (s.isBooting || !s.isReady || s.previousParticleCount != count);
         ++frame)
      world.Step();
    return s;
  }

  // The work item a preparation would hand to `s`'s pass: Transform mode at the origin.
  static CalculationWorkItem PassItem(ParticleEngineSystem& s, float step, float engineTime) {
    s.WaitIdle();
    CalculationWorkItem item;
    item.system = &s;
    item.settings = s;
    item.settings.DetachShared();
    item.step = item.prepareDeltaTime = step;
    item.engineTime = engineTime;
    item.emitStartTime = s.emitStartTime;
    item.parkingPosition = ParticleEngineApi::parkingPosition;
    return item;
  }
  // Runs one pass of `item` on this thread.
  static void RunPass(const CalculationWorkItem& item) {
    item.system->calculationIdle = false;
    ParticleEngineSystem::CalculateParticles(item);
  }

  engine::testing::HeadlessWorld world;
  ParticleEngineApi* manager = nullptr;

 private:
  static int Configure(int workers) {
    engine::WorkerPool::Configure(workers);
    ParticleEngineApi::ResetStatics();
    ParticleEngineApi::inlinePassParticles = 0;  // every pass on the workers, however small
    RegisterParticleResources();
    engine::SystemRandom::ReseedDefaults(7);
    return workers;
  }
  int workers_;
};

}  // namespace effects::testing
