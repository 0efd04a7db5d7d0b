// The particle meshes scene runs on its own: the plain mesh's particles sit on the ring or the
// square, the tail's tip particle swings with the second bone, and nothing is reported.
#include "scenes/particles/particle_mesh_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "effects/core/particle_engine_api.h"
#include "effects/examples/demo_scene_switcher.h"
#include "effects/sources/mesh_source.h"
#include "platform/testing/headless_world.h"
#include "platform/workers/worker_pool.h"
#include "scenes/particles/particle_demo_build.h"
#include "scenes/particles/particle_scenes.h"

namespace scenes {
namespace {

using engine::Vector3;

TEST(ParticleMeshSceneTest, RunsThreeSecondsWithTheTailSwingingItsParticles) {
  engine::WorkerPool::Configure(4);
  effects::ParticleEngineApi::ResetStatics();
  {
    engine::testing::HeadlessWorld world;
    UseParticleDemoBuild();
    RegisterScenes(ParticleSceneTable());
    ASSERT_TRUE(world.LoadScene(std::string(ParticleMeshSceneName)));
    const auto tail =
        engine::GameObject::Find("TailParticles")->GetComponent<effects::ParticleEngineSystem>();
    const auto mesh =
        engine::GameObject::Find("MeshParticles")->GetComponent<effects::ParticleEngineSystem>();
    float lowest = 0, highest = 0;
    for (int frame = 0; frame < 180; ++frame) {
      world.Step();
      tail->WaitIdle();
      if (tail->particleArrays.targetPosition.empty()) continue;  // the pool is not made yet
      const float y = tail->particleArrays.targetPosition.back().y;
      lowest = std::min(lowest, y);
      highest = std::max(highest, y);
    }
    EXPECT_LT(lowest, -1.0f);  // the tip swings down and up by about 1.5
    EXPECT_GT(highest, 1.0f);
    mesh->WaitIdle();
    const auto vertices = mesh->meshSource->vertices();
    const Vector3 origin = mesh->meshSource->transform->position();
    EXPECT_EQ(mesh->particleArrays.targetPosition[5], origin + (*vertices)[5]);
    EXPECT_FALSE(world.log().Contains(engine::LogLevel::Warning, ""));
    EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "Meshes: the Square in use"));
    const auto switcher = engine::Object::FindObjectOfType<effects::DemoSceneSwitcher>();
    ASSERT_TRUE(switcher);
    EXPECT_NE(switcher->systemsText.find("MeshParticles: 48 - mesh\n"), std::string::npos)
        << switcher->systemsText;
    EXPECT_NE(switcher->systemsText.find("TailParticles: 21 - skinned mesh\n"), std::string::npos)
        << switcher->systemsText;
  }
  engine::WorkerPool::Configure(0);
}

}  // namespace
}  // namespace scenes
