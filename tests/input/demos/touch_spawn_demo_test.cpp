#include "input/demos/touch_spawn_demo.h"

#include <gtest/gtest.h>

#include "input/demos/demo_companions.h"
#include "tests/input/demos/demo_fixture.h"

namespace input::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

TEST_F(DemoTest, TouchOnEmptySpaceSpawnsABallAndOnAnObjectNothing) {
  AddPickable("Obstacle", Vector3::zero, 2.0f);
  world.Create("Spawner").AddComponent<TouchSpawnDemo>();
  Step();

  StepWith(Down(1, 512, 384));  // on the obstacle
  StepWith(Up(1));
  EXPECT_FALSE(GameObject::Find("SpawnBall(Clone)"));

  Steps(10);
  StepWith(Down(1, 200, 300));
  const engine::Ref<GameObject> ball = GameObject::Find("SpawnBall(Clone)");
  ASSERT_TRUE(ball);
  const float size = ball->transform().localScale().x;
  EXPECT_GE(size, 0.5f);
  EXPECT_LE(size, 0.8f);
  EXPECT_EQ(ball->transform().localScale(), Vector3(size, size, size));
  EXPECT_FLOAT_EQ(ball->GetComponent<engine::Rigidbody>()->mass, size);
  EXPECT_EQ(ball->layer, 8);
  EXPECT_TRUE(ball->GetComponent<DemoLifetime>());

  // 8 units in front of the camera, under the finger.
  const Vector3 screen = camera->WorldToScreenPoint(ball->transform().position());
  EXPECT_NEAR(screen.x, 200.0f, 1e-2f);
  EXPECT_NEAR(screen.y, 300.0f, 1e-2f);
  EXPECT_NEAR(screen.z, 8.0f, 1e-4f);

  // The core: half the ball's size, its child, in the same colour.
  ASSERT_EQ(ball->transform().childCount(), 1);
  const GameObject& core = ball->transform().GetChild(0).gameObject();
  EXPECT_EQ(core.name, "SpawnCore(Clone)");
  EXPECT_NEAR(core.transform().lossyScale().x, size / 2.0f, 1e-5f);
  const engine::Color color = ball->GetComponent<engine::Renderer>()->material()->GetColor(ColorPropertyName);
  EXPECT_EQ(core.GetComponent<engine::Renderer>()->material()->GetColor(ColorPropertyName), color);
  EXPECT_GE(color.a, 0.3f);
  EXPECT_LE(color.a, 0.9f);
}

// Each of the six colour kinds has one or two full channels and draws the others from 0 to 0.8.
TEST_F(DemoTest, SpawnedBallColoursKeepTheirRanges) {
  for (int i = 0; i < 200; ++i) {
    const engine::Color c = TouchSpawnDemo::RandomBallColor();
    int full = 0;
    for (float channel : {c.r, c.g, c.b}) {
      if (channel == 1.0f) {
        ++full;
      } else {
        EXPECT_LE(channel, 0.8f);
        EXPECT_GE(channel, 0.0f);
      }
    }
    EXPECT_GE(full, 1);
    EXPECT_LE(full, 2);
    EXPECT_GE(c.a, 0.3f);
    EXPECT_LE(c.a, 0.9f);
  }
}

}  // namespace
}  // namespace input::testing
