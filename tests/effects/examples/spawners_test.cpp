// The spawners: the timed random spawner's count and cadence, and the pointer spawner's marker,
// spawn rate and key selection.
#include "effects/examples/spawners.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;

// Checks how many prefabs the timed and the pointer spawner create, and when, by counting objects
// by name. Marked builds a prefab whose factory creates a bare object; it captures the name by
// value because the factory runs after the call has returned. Spawned objects carry the suffix
// (Clone), which keeps them apart from those the tests create themselves. The pointer test also
// follows the marker, the label and the selected index.
engine::Prefab Marked(std::string name) {
  return {name, [name]() -> GameObject& { return GameObject::Create(name); }};
}

// Walks the transforms rather than the game objects and compares the names of their owners; the
// match is exact, so the suffix has to be included.
int CountNamed(const std::string& name) {
  int count = 0;
  for (const auto& object : engine::Object::FindObjectsOfType<engine::Transform>())
    if (object->gameObject().name == name) ++count;
  return count;
}

class SpawnersTest : public ::testing::Test {
 protected:
  engine::testing::HeadlessWorld world;
};

TEST_F(SpawnersTest, TimedSpawnerMakesOneMoreThanItsCountAThirdOfASecondApart) {
  world.Build([&] {
    auto& spawner = world.Create("Spawner").AddComponent<TimedRandomSpawner>();
    spawner.prefabs = {Marked("Rock")};
  });
  const std::string clone = "Rock(Clone)";
  // Spawns fall due at about 0.33, 0.67, 1.0 and 1.33 seconds, so the checks find 0, 1 and 2
  // clones. Running on to 3.0 leaves time for several more and shows that the spawner stops at 4.
  world.RunUntil(0.30);
  EXPECT_EQ(CountNamed(clone), 0);
  world.RunUntil(0.36);
  EXPECT_EQ(CountNamed(clone), 1);
  world.RunUntil(0.69);
  EXPECT_EQ(CountNamed(clone), 2);
  world.RunUntil(3.0);
  EXPECT_EQ(CountNamed(clone), 4);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(SpawnersTest, PointerSpawnerFollowsThePointerAndSelectsWithTheKeys) {
  GameObject& camera = world.Create("Main Camera");
  // The tag marks this camera as the main one; from z = -10 it faces the wall at the origin.
  camera.tag = std::string(engine::kMainCameraTag);
  camera.AddComponent<engine::Camera>();
  camera.transform().set_position({0, 0, -10});
  GameObject& wall = world.Create("Wall");
  wall.AddComponent<engine::BoxCollider>().size = {20, 20, 1};
  GameObject& marker = world.Create("Marker");
  auto& label = world.Create("Label").AddComponent<engine::GUIText>();
  CursorPrefabSpawner* spawner = nullptr;
  world.Build([&] {
    spawner = &world.Create("Spawner").AddComponent<CursorPrefabSpawner>();
    spawner->marker = marker;
    spawner->indexLabel = label;
    spawner->prefabs = {Marked("A"), Marked("B"), Marked("C")};
  });
  // The middle of the screen sends the ray straight along z to the near face of the wall at z =
  // -0.5, where the marker is expected.
  engine::InputFeed::SetMousePosition(
      {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2});
  world.Step();
  EXPECT_EQ(label.text, "0");
  EXPECT_LT(Vector3::Distance(marker.transform().position(), {0, 0, -0.5f}), 1e-3f);

  // Held for one frame only, so that the index moves one step, from 0 back to 2.
  engine::InputFeed::SetKey(KeyCode::DownArrow, true);
  world.Step();
  engine::InputFeed::SetKey(KeyCode::DownArrow, false);
  EXPECT_EQ(spawner->selectedIndex, 2) << "before the first comes the last";
  EXPECT_EQ(label.text, "2");
  world.StepFrames(10);
  engine::InputFeed::SetKey(KeyCode::UpArrow, true);
  // Up and Space both step forward; counted separately, they would take the index from 2 through 0
  // to 1.
  engine::InputFeed::SetKey(KeyCode::Space, true);
  world.Step();
  engine::InputFeed::SetKey(KeyCode::UpArrow, false);
  engine::InputFeed::SetKey(KeyCode::Space, false);
  EXPECT_EQ(spawner->selectedIndex, 0)
      << "two keys in one frame step once, and after the last comes the first";

  engine::InputFeed::SetMouseButton(0, true);
  // The index is 0 here, so the clones are of A. Ten a second gives about ten in this second, with
  // one either way for where the first and last spawn fall.
  world.RunFor(1.0);
  engine::InputFeed::SetMouseButton(0, false);
  const int spawned = CountNamed("A(Clone)");
  EXPECT_GE(spawned, 9);
  EXPECT_LE(spawned, 11) << "at most ten a second";
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace effects
