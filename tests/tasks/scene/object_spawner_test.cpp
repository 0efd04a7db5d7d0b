// The event-system spawner: at most one event system, also when every scene build ends with it.
#include "tasks/scene/object_spawner.h"

#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/event_system.h"
#include "tasks/scene/scene_names.h"

namespace tasks {
namespace {

int EventSystems() {
  return static_cast<int>(engine::Object::FindObjectsOfType<engine::EventSystem>().size());
}

// The second call finds the system made by the first and adds nothing. Looking the object up by
// name also fixes the name that the spawner gives it.
TEST(ObjectSpawnerTest, CreatesOneForcedEventSystemAndNeverASecond) {
  engine::testing::HeadlessWorld world;
  ObjectSpawner::EnsureEventSystem();
  ObjectSpawner::EnsureEventSystem();
  EXPECT_EQ(EventSystems(), 1);
  const auto object = engine::GameObject::Find(EventSystemObjectName);
  ASSERT_TRUE(object);
  EXPECT_TRUE(object->GetComponent<engine::StandaloneInputModule>()->forceModuleActive);
}

TEST(ObjectSpawnerTest, EveryLoadedSceneHasExactlyOneEventSystem) {
  engine::testing::HeadlessWorld world;
  engine::SceneRegistry::Clear();
  engine::SceneRegistry::Register("Bare", [] { engine::GameObject::Create("Floor"); });
  engine::SceneRegistry::Register(
      "WithOwn", [] { engine::GameObject::Create("OwnEventSystem").AddComponent<engine::EventSystem>(); });
  // The closing step runs after a scene's build function, so in WithOwn the scene's own event
  // system already exists and no second one is made.
  engine::SceneRegistry::SetClosingStep(ObjectSpawner::EnsureEventSystem);
  // The order loads a bare scene after each kind, so a system left over from the previous scene,
  // or lost with it, would show.
  for (const char* scene : {"Bare", "WithOwn", "Bare", "Bare", "WithOwn"}) {
    engine::SceneManager::LoadScene(scene);
    world.Step();
    world.Step();
    EXPECT_EQ(EventSystems(), 1) << scene;
    EXPECT_TRUE(engine::EventSystem::current()) << scene;
  }
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Warning, "EventSystem"));
  // The registry is static, so these scenes would otherwise stay registered for later tests.
  engine::SceneRegistry::Clear();
}

}  // namespace
}  // namespace tasks
