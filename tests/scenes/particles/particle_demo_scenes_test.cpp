// The particle demonstration scenes with the scene switcher: the rings and snapshot scenes each run
// 3 s with input that sets off their scripts, on four workers, without a warning; and Return steps
// through the demonstration build, each scene listing its own systems.
#include <gtest/gtest.h>

#include <string>

#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_engine_system.h"
#include "effects/examples/coroutine_emitters.h"
#include "effects/examples/demo_scene_switcher.h"
#include "effects/examples/ray_scripts.h"
#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/image.h"
#include "platform/workers/worker_pool.h"
#include "scenes/particles/particle_demo_build.h"
#include "scenes/particles/particle_examples_scene.h"
#include "scenes/particles/particle_fountain_scene.h"
#include "scenes/particles/particle_rings_scene.h"
#include "scenes/particles/particle_scenes.h"
#include "scenes/particles/particle_snapshots_scene.h"
#include "scenes/particles/particle_state_scene.h"

namespace scenes {
namespace {

using effects::DemoSceneSwitcher;
using effects::ParticleEngineSystem;
using engine::GameObject;
using engine::InputFeed;

// Members are built before the constructor body and destroyed after the destructor body, so world
// already exists when the pool, the statics and the scene table are set up, and still exists when
// the pool is set back. GoogleTest makes a new fixture for each test, so the log that ExpectClean
// reads holds one test's messages.
class ParticleDemoScenesTest : public ::testing::Test {
 protected:
  ParticleDemoScenesTest() {
    engine::WorkerPool::Configure(4);
    effects::ParticleEngineApi::ResetStatics();
    UseParticleDemoBuild();
    RegisterScenes(ParticleSceneTable());
  }
  ~ParticleDemoScenesTest() override { engine::WorkerPool::Configure(0); }

  // The found object is used unchecked, so the name must be that of an object in the loaded scene.
  static engine::Ref<ParticleEngineSystem> System(const char* name) {
    return GameObject::Find(name)->GetComponent<ParticleEngineSystem>();
  }
  // Looked up anew on each call, so a test that changes scenes holds no reference taken in an
  // earlier one.
  static DemoSceneSwitcher& Switcher() {
    return *GameObject::Find("DemoSceneSwitcher")->GetComponent<DemoSceneSwitcher>();
  }
  // A press and release of the primary button at a screen point.
  void ClickAt(engine::Vector2 point) {
    InputFeed::SetMousePosition(point);
    InputFeed::SetMouseButton(0, true);
    // One frame runs with the button down and one with it up; without this step the release would
    // replace the press before a frame had seen it.
    world.Step();
    InputFeed::SetMouseButton(0, false);
    world.Step();
  }
  void ExpectClean() {
    for (const auto level : {engine::LogLevel::Warning, engine::LogLevel::Error})
      for (const std::string& message : world.log().Messages(level)) ADD_FAILURE() << message;
  }

  engine::testing::HeadlessWorld world;
  // Must stay below world: members are initialised in order of declaration, so the screen size is
  // read once the world is up.
  const engine::Vector2 centre{static_cast<float>(engine::Screen::width()) / 2,
                               static_cast<float>(engine::Screen::height()) / 2};
};

TEST_F(ParticleDemoScenesTest, RingsBeamSwirlAndClickedBursts) {
  ASSERT_TRUE(world.LoadScene(std::string(ParticleRingsSceneName)));
  world.RunFor(1.0);
  ClickAt(centre);
  // The second click, 200 pixels to the right, accounts for the second active system in the pool;
  // the third must still be inactive.
  ClickAt({centre.x + 200, centre.y});
  world.RunFor(2.0);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, ParticleRingsSceneName) << "clicks do not advance";
  const auto rings = System("Rings");
  EXPECT_EQ(rings->particleCount, 240);
  EXPECT_GE(rings->scriptEmitIndex, 150) << "five rings or more in 3 s";
  const auto beam = System("Beam");
  // The bounds come to about 0.0363 (7.5 / 201 = 0.0373, less 0.001 of tolerance) and 0.4975 (100
  // / 201).
  EXPECT_GT(beam->layerOffset.z, 7.5f / 201.0f - 1e-3f) << "up to the wall, 7.5 units ahead or more";
  EXPECT_LT(beam->layerOffset.z, 100.0f / 201.0f);
  EXPECT_GT(System("Swirl")->turbulenceStrength, 0.0f);
  const auto& pool = GameObject::Find("BurstPool")->GetComponent<effects::SystemPrefabSwitcher>()->systems;
  // Fatal, because the lines below index the pool.
  ASSERT_EQ(pool.size(), 10u);
  EXPECT_TRUE(pool[0]->gameObject().activeSelf());
  EXPECT_TRUE(pool[1]->gameObject().activeSelf());
  EXPECT_FALSE(pool[2]->gameObject().activeSelf());
  // The whole text is compared, so a further listed system, another order or a changed particle
  // count in the scene fails here.
  EXPECT_EQ(Switcher().systemsText,
            "Rings: 240 - script\nSwirl: 300 - transform\nBeam: 200 - transform\nBeads: 90 - transform\n");
  ExpectClean();
}

TEST_F(ParticleDemoScenesTest, SnapshotsSteppedByTheButtonFeedingAnEventTarget) {
  ASSERT_TRUE(world.LoadScene(std::string(ParticleSnapshotsSceneName)));
  world.RunFor(2.5);  // the three looks are stored, each after it ran a moment
  const auto swarm = System("Swarm");
  ASSERT_EQ(swarm->snapshots.size(), 3u);
  // Pointer heights count from the bottom of the screen, so this is 85 pixels in from the right
  // edge and 26 down from the top.
  ClickAt({static_cast<float>(engine::Screen::width()) - 85.0f,
           static_cast<float>(engine::Screen::height()) - 26.0f});
  EXPECT_EQ(swarm->snapshotOnStart, 1);
  InputFeed::SetKey(engine::KeyCode::LeftArrow, true);
  world.RunFor(2.0);
  InputFeed::SetKey(engine::KeyCode::LeftArrow, false);
  world.Step();
  EXPECT_EQ(swarm->gravity, engine::Vector3(0.0f, 4.0f, 0.0f)) << "the second snapshot is loaded";
  EXPECT_NE(Switcher().systemsText.find("Sparks: 200 - event target\n"), std::string::npos)
      << Switcher().systemsText;
  EXPECT_NE(GameObject::Find("Globe")->transform().rotation(), engine::Quaternion::identity);
  EXPECT_EQ(GameObject::Find("Banner")->GetComponent<engine::Image>()->color, engine::Color::blue);
  EXPECT_EQ(GameObject::Find("Hint")->GetComponent<engine::Image>()->color.a, 0.0f);
  ExpectClean();
}

TEST_F(ParticleDemoScenesTest, ReturnStepsThroughTheDemonstrationBuild) {
  ASSERT_TRUE(world.LoadScene(std::string(ParticleFountainSceneName)));
  struct Step {
    std::string_view scene;
    const char* listed;
  };
  for (const Step step : {Step{ParticleFountainSceneName, "Fountain: 600 - transform\n"},
                          Step{ParticleStateSceneName, "Picture: 197 - state\n"},
                          Step{ParticleExamplesSceneName, "Volleys: 300 - script\n"},
                          Step{ParticleRingsSceneName, "Rings: 240 - script\n"}}) {
    SCOPED_TRACE(step.scene);
    world.RunFor(1.5);
    // The scene is checked before Return is pressed, so the first pass tests the scene loaded
    // above and each later pass tests the press of the pass before; the fourth press is tested
    // after the loop.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, step.scene);
    EXPECT_NE(Switcher().systemsText.find(step.listed), std::string::npos) << Switcher().systemsText;
    InputFeed::SetKey(engine::KeyCode::Return, true);
    world.Step();
    // Released for a frame, so that the next pass's press is a new one and not a key still held.
    InputFeed::SetKey(engine::KeyCode::Return, false);
    world.Step();
  }
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, ParticleSnapshotsSceneName);
  ExpectClean();
}

}  // namespace
}  // namespace scenes
