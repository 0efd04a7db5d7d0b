// The click spawner: a left click's ray from the main camera spawns the prefab at the hit point,
// up to a reach of 100.
#include "game/widgets/click_spawner.h"

#include <gtest/gtest.h>

#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/object/game_object.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class ClickSpawnerTest : public ::testing::Test {
 protected:
  // A main camera at the origin looking along +z, a wall facing it at `wallZ`, the spawner.
  void BuildScene(float wallZ, bool withCamera = true) {
    world.Build([&] {
      if (withCamera) {
        GameObject& eye = world.Create("Main Camera");
        eye.tag = std::string(engine::kMainCameraTag);
        eye.AddComponent<engine::Camera>();
      }
      GameObject& wall = world.Create("Wall");
      wall.AddComponent<engine::BoxCollider>().size = {100.0f, 100.0f, 1.0f};
      wall.transform().set_position({0.0f, 0.0f, wallZ + 0.5f});
      spawner = &world.Create("Spawner").AddComponent<ClickSpawner>();
      spawner->prefab = engine::Prefab{"Flag", []() -> GameObject& { return GameObject::Create("Flag"); }};
    });
    world.Step();
  }

  // A left click at the centre of the screen.
  void Click() {
    engine::InputFeed::SetMousePosition({static_cast<float>(engine::Screen::width()) / 2.0f,
                                         static_cast<float>(engine::Screen::height()) / 2.0f});
    engine::InputFeed::SetMouseButton(0, true);
    world.Step();
    engine::InputFeed::SetMouseButton(0, false);
    world.Step();
  }

  engine::testing::HeadlessWorld world;
  ClickSpawner* spawner = nullptr;
};

TEST_F(ClickSpawnerTest, AClickOnAColliderInReachSpawnsAtTheHitPoint) {
  BuildScene(60.0f);
  world.StepFrames(5);
  EXPECT_FALSE(GameObject::Find("Flag(Clone)"));  // no click, nothing
  Click();
  const auto flag = GameObject::Find("Flag(Clone)");
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->transform().position(), Vector3(0.0f, 0.0f, 60.0f));
  EXPECT_EQ(flag->transform().rotation(), engine::Quaternion::identity);
  Click();
  EXPECT_EQ(engine::Object::FindObjectsOfType<engine::Transform>().size(),
            5u);  // camera, wall, spawner, 2 flags
}

TEST_F(ClickSpawnerTest, AColliderBeyondTheReachSpawnsNothing) {
  BuildScene(100.5f);  // the ray starts on the near plane: the face is past 100
  Click();
  EXPECT_FALSE(GameObject::Find("Flag(Clone)"));
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(ClickSpawnerTest, WithoutAMainCameraTheClickFails) {
  BuildScene(10.0f, false);
  Click();
  EXPECT_FALSE(GameObject::Find("Flag(Clone)"));
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "MissingReferenceError"));
}

}  // namespace
}  // namespace game
