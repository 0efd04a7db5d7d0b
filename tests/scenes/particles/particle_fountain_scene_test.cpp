// The particle fountain scene runs on its own: particles rise, fall and bounce, dying ones throw
// sparks, and nothing is reported.
#include "scenes/particles/particle_fountain_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "effects/core/particle_engine_api.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"
#include "platform/workers/worker_pool.h"
#include "scenes/particles/particle_demo_build.h"
#include "scenes/particles/particle_scenes.h"

namespace scenes {
namespace {

TEST(ParticleFountainSceneTest, RunsThreeSecondsWithParticlesInTheAirAndNoWarning) {
  engine::WorkerPool::Configure(4);
  effects::ParticleEngineApi::ResetStatics();
  {
    // Lives in a block of its own so that it is destroyed before the pool is set back to 0 at the
    // end.
    engine::testing::HeadlessWorld world;
    UseParticleDemoBuild();
    RegisterScenes(ParticleSceneTable());
    ASSERT_TRUE(world.LoadScene(std::string(ParticleFountainSceneName)));
    // Both start at 0, so highest passes its check only if a shown particle rose above 2, while
    // lowest stays 0 unless one falls below it.
    float highest = 0;
    float lowest = 0;
    int sparks = 0;
    for (int frame = 0; frame < 180; ++frame) {
      world.Step();
      const auto shown = engine::GameObject::Find("Fountain")->GetComponent<engine::ParticleSystem>();
      // Records with no size or at a height of 1000 or more do not count as particles in the air;
      // one taken at 1000 would pass the check on highest by itself.
      for (const auto& p : shown->records())
        if (p.startSize > 0 && p.position.y < 1000.0f) {
          highest = std::max(highest, p.position.y);
          lowest = std::min(lowest, p.position.y);
        }
      const auto thrown = engine::GameObject::Find("Sparks")->GetComponent<engine::ParticleSystem>();
      // Counts sightings, not sparks: one in the air for 10 frames adds 10. Only zero or more than
      // zero matters below.
      for (const auto& p : thrown->records()) sparks += p.startSize > 0 && p.position.y < 1000.0f ? 1 : 0;
    }
    EXPECT_GT(highest, 2.0f);
    EXPECT_GT(lowest, -1.0f);  // the ground plane bounces them back up
    EXPECT_GT(sparks, 0);
    EXPECT_FALSE(world.log().Contains(engine::LogLevel::Warning, ""));
    EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "Fountain: "));
  }
  engine::WorkerPool::Configure(0);
}

}  // namespace
}  // namespace scenes
