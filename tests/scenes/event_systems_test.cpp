// Every scene of the program has exactly one event system, scene after scene.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/scene_manager.h"
#include "platform/ui/event_system.h"
#include "tests/game/controller/task_scene_fixture.h"

namespace scenes {
namespace {

using EventSystemsTest = game::testing::TaskSceneTest;

TEST_F(EventSystemsTest, EachLoadedSceneHasOneEventSystem) {
  StoreLaterRun();
  // Showcase comes twice, with Menu and Game between, so loading a scene again is covered too.
  for (const char* scene :
       {"Loading", "Showcase", "Menu", "Game", "Showcase", "TouchDemoMenu", "JoystickDemo"}) {
    engine::SceneManager::LoadScene(scene);
    world.StepFrames(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, scene);
    // Zero means the scene brought none; two would mean one outlived the previous scene.
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::EventSystem>().size(), 1u) << scene;
    EXPECT_TRUE(engine::EventSystem::current()) << scene;
  }
  // Checked once after the loop, so a failure here does not tell which scene logged the warning.
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Warning, "EventSystem"));
}

}  // namespace
}  // namespace scenes
