// The example-script scenes run on their own, each for 3 s with input that sets off its scripts,
// with the particle systems on the worker pool, and report without a warning.
#include <gtest/gtest.h>

#include <string>

#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_engine_system.h"
#include "effects/examples/effects_demo_browser.h"
#include "effects/examples/spawners.h"
#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/object/game_object.h"
#include "platform/testing/headless_world.h"
#include "platform/workers/worker_pool.h"
#include "scenes/particles/effect_utilities_scene.h"
#include "scenes/particles/particle_demo_build.h"
#include "scenes/particles/particle_examples_scene.h"
#include "scenes/particles/particle_scenes.h"

namespace scenes {
namespace {

using engine::InputFeed;

// The fixture holds no world; each test makes its own as a local, so the world is built after the
// pool has its four workers and is gone before the destructor sets the pool to 0.
class ParticleExampleScenesTest : public ::testing::Test {
 protected:
  ParticleExampleScenesTest() {
    engine::WorkerPool::Configure(4);
    effects::ParticleEngineApi::ResetStatics();
  }
  ~ParticleExampleScenesTest() override { engine::WorkerPool::Configure(0); }

  static void PointAtScreenCentre() {
    InputFeed::SetMousePosition(
        {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2});
  }
  static void ExpectClean(engine::testing::HeadlessWorld& world) {
    EXPECT_FALSE(world.log().Contains(engine::LogLevel::Warning, ""));
    EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
  }
};

TEST_F(ParticleExampleScenesTest, ExamplesSparkStreamAndVolley) {
  engine::testing::HeadlessWorld world;
  UseParticleDemoBuild();
  RegisterScenes(ParticleSceneTable());
  ASSERT_TRUE(world.LoadScene(std::string(ParticleExamplesSceneName)));
  // The pointer is in place before the press and stays there; 0.5 s idle, 0.5 s with the button
  // held and 2 s after it make up the 3 s.
  PointAtScreenCentre();
  world.RunFor(0.5);
  InputFeed::SetMouseButton(0, true);  // a click, then a drag over the wall
  world.RunFor(0.5);
  InputFeed::SetMouseButton(0, false);
  world.RunFor(2.0);
  const auto sparks = engine::GameObject::Find("Sparks")->GetComponent<effects::ParticleEngineSystem>();
  EXPECT_EQ(sparks->sourceMode, effects::ParticleSourceMode::Script);
  EXPECT_GT(sparks->scriptEmitIndex, 0);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "Particle examples: Sparks"));
  ExpectClean(world);
}

TEST_F(ParticleExampleScenesTest, UtilitiesShowAnEffectAndSpawnUnderThePointer) {
  engine::testing::HeadlessWorld world;
  UseParticleDemoBuild();
  RegisterScenes(ParticleSceneTable());
  ASSERT_TRUE(world.LoadScene(std::string(EffectUtilitiesSceneName)));
  // A frame with the button up comes first, so the press below is a change the scene can see.
  world.Step();
  // The first effect button of the browser, in GUI coordinates (20, 18, 150, 18).
  InputFeed::SetMousePosition({95.0f, static_cast<float>(engine::Screen::height()) - 27.0f});
  // The point is the middle of the button: 20 + 150 / 2 = 95 across and 18 + 18 / 2 = 27 down. GUI
  // coordinates count from the top and the pointer's from the bottom, hence the height less 27.
  InputFeed::SetMouseButton(0, true);
  world.Step();
  InputFeed::SetMouseButton(0, false);
  world.RunFor(0.5);
  // The pointer leaves the browser's button before the next press, which would otherwise land on
  // that button again instead of in the scene.
  PointAtScreenCentre();
  InputFeed::SetKey(engine::KeyCode::UpArrow, true);
  world.Step();
  // The key is down for one frame, a single press to go with the selectedIndex of 1 expected
  // below; its release and the new button press reach the same frame.
  InputFeed::SetKey(engine::KeyCode::UpArrow, false);
  InputFeed::SetMouseButton(0, true);
  world.RunFor(0.5);
  InputFeed::SetMouseButton(0, false);
  world.RunFor(2.0);
  const auto browser =
      engine::GameObject::Find("EffectsBrowser")->GetComponent<effects::EffectsDemoBrowser>();
  // Fatal, because the next line reads through current.
  ASSERT_TRUE(browser->current);
  EXPECT_EQ(browser->current->name, "FX_Fire(Clone)");
  EXPECT_EQ(
      engine::GameObject::Find("PointerSpawner")->GetComponent<effects::CursorPrefabSpawner>()->selectedIndex,
      1);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "Effect utilities: showing FX_Fire(Clone)"));
  ExpectClean(world);
}

}  // namespace
}  // namespace scenes
