// The particle picture scene runs on its own: the pixels are drawn, the turbulence moves them off
// their pixels, and nothing is reported.
#include "scenes/particles/particle_state_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "effects/core/particle_engine_api.h"
#include "platform/testing/headless_world.h"
#include "platform/workers/worker_pool.h"
#include "scenes/particles/particle_demo_build.h"
#include "scenes/particles/particle_scenes.h"

namespace scenes {
namespace {

TEST(ParticleStateSceneTest, RunsThreeSecondsWithTheTurbulenceMovingThePixels) {
  engine::WorkerPool::Configure(4);
  effects::ParticleEngineApi::ResetStatics();
  {
    engine::testing::HeadlessWorld world;
    UseParticleDemoBuild();
    RegisterScenes(ParticleSceneTable());
    ASSERT_TRUE(world.LoadScene(std::string(ParticleStateSceneName)));
    world.StepFrames(180);
    const auto system = engine::GameObject::Find("Picture")->GetComponent<effects::ParticleEngineSystem>();
    // The workers may still be writing the arrays after the last frame, so they are read only once
    // the system is idle.
    system->WaitIdle();
    const auto& state = *system->states.front();
    EXPECT_GT(state.pointCount(), 100);
    // One particle per point, which lets one index serve both the particle positions and the
    // points in the loop below.
    EXPECT_EQ(system->particleCount, state.pointCount());
    // Keeps the largest distance between a shown particle and its own point: shifts of 0.2, 1.5
    // and 0.7 give 1.5. Parked particles are left out because their height would swamp the upper
    // bound of 50.
    float farthest = 0;
    for (int i = 0; i < state.pointCount(); ++i)
      if (system->particleArrays.position[static_cast<std::size_t>(i)].y < 1000.0f)  // not parked
        farthest = std::max(
            farthest, engine::Vector3::Distance(system->particleArrays.position[static_cast<std::size_t>(i)],
                                                state.GetPosition(i)));
    // The distance stays 0, and fails here, if no pixel moved or if all of them are parked.
    EXPECT_GT(farthest, 0.01f);
    EXPECT_LT(farthest, 50.0f);
    EXPECT_FALSE(world.log().Contains(engine::LogLevel::Warning, ""));
    EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "Picture: "));
  }
  engine::WorkerPool::Configure(0);
}

}  // namespace
}  // namespace scenes
