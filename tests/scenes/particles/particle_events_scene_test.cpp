// The event and manipulator examples scene as the program runs it: 3 s of an input script on four
// workers, without a warning; a click on the spinner switches it, held buttons pull the magnet,
// and Return goes on to the first particle demonstration.
#include "scenes/particles/particle_events_scene.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/input_script.h"
#include "app/script_player.h"
#include "effects/core/particle_engine_api.h"
#include "effects/examples/demo_scene_switcher.h"
#include "effects/examples/event_examples.h"
#include "effects/manipulators/particle_manipulator.h"
#include "platform/input/input_feed.h"
#include "platform/object/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/event_system.h"
#include "platform/workers/worker_pool.h"
#include "scenes/particles/particle_demo_build.h"
#include "scenes/particles/particle_scenes.h"

namespace scenes {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kThreeSeconds = 180;

class ParticleEventsSceneTest : public ::testing::Test {
 protected:
  ParticleEventsSceneTest() {
    engine::WorkerPool::Configure(4);
    effects::ParticleEngineApi::ResetStatics();
  }
  ~ParticleEventsSceneTest() override { engine::WorkerPool::Configure(0); }

  engine::testing::HeadlessWorld world;
};

TEST_F(ParticleEventsSceneTest, TheStreamSpinsTheSpinnerAndAClickSwitchesIt) {
  UseParticleDemoBuild();
  RegisterScenes(ParticleSceneTable());
  ASSERT_TRUE(world.LoadScene(std::string(ParticleEventsSceneName)));
  world.Step(kDt);
  const engine::Vector3 spinner =
      engine::Camera::main()->WorldToScreenPoint(engine::GameObject::Find("Spinner")->transform().position());
  // Two clicks on the spinner (off, then on again), the second held to pull the magnet; a third
  // click near the end leaves it idle.
  const std::string script = fmt::format(
      "wait 0.8\n"
      "mouse {0} {1} down\n"
      "wait 0.1\n"
      "mouse {0} {1} up\n"
      "wait 0.4\n"
      "mouse {0} {1} down\n"
      "wait 1.0\n"
      "mouse {0} {1} up\n"
      "wait 0.3\n"
      "mouse {0} {1} down\n"
      "wait 0.1\n"
      "mouse {0} {1} up\n",
      spinner.x, spinner.y);
  app::InputScript parsed = app::ParseInputScript(script, "events.txt");
  ASSERT_TRUE(parsed.ok()) << parsed.errors.front();
  app::ScriptPlayer player(std::move(parsed.commands),
                           [](const std::string& name) { return engine::EventSystem::Click(name); });
  float strongest = 0;
  for (int frame = 0; frame < kThreeSeconds; ++frame) {
    player.Advance((frame + 1) * static_cast<double>(kDt));
    world.Step(kDt);
    const auto magnet = effects::ParticleEngineApi::GetManipulator(
        0, *engine::GameObject::Find("Column")->GetComponent<effects::ParticleEngineSystem>());
    strongest = std::max(strongest, magnet->strength);
  }
  EXPECT_TRUE(player.Finished());
  for (const auto& entry : world.log().Entries())
    if (entry.level != engine::LogLevel::Info) ADD_FAILURE() << entry.message;

  const auto swapper = engine::GameObject::Find("Spinner")->GetComponent<effects::EventMaterialSwapper>();
  EXPECT_FALSE(swapper->listening) << "three clicks";
  EXPECT_FALSE(swapper->subscribed());
  EXPECT_EQ(swapper->GetComponent<engine::Renderer>()->sharedMaterial(),
            effects::EventMaterialSwapper::idleMaterial);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "(listening)"));
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Info, "turns at 0.0 degrees/s (listening)"))
      << "the stream spins it while it listens";
  EXPECT_GT(strongest, 1.5f) << "held for a second, the magnet's strength nears 3";
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "is inside the manipulator"));

  const auto switcher =
      engine::GameObject::Find("DemoSceneSwitcher")->GetComponent<effects::DemoSceneSwitcher>();
  EXPECT_EQ(switcher->systemsText, "Stream: 300 - transform\nColumn: 150 - transform\n");
  // The last scene of the particle demonstrations: Return goes back to the first.
  engine::InputFeed::SetKey(engine::KeyCode::Return, true);
  world.Step(kDt);
  engine::InputFeed::SetKey(engine::KeyCode::Return, false);
  world.Step(kDt);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "ParticleFountain");
}

}  // namespace
}  // namespace scenes
