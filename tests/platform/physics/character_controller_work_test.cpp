// The work of a CharacterController move stays bounded for a degenerate capsule: radius 0 among a
// few colliders costs a few times what the usual capsule's move costs, not a thousand sub-steps of
// contacts; and the move still ends outside every collider.
#include <gtest/gtest.h>

#include "platform/physics/character_controller.h"
#include "tests/platform/physics/physics_fixture.h"

namespace engine {
namespace {

// A floor, a wall, a ceiling, a ball and a post around a controller at (0, 1, 0), height 2; the
// overlap tests of its move by `motion`, and where it ends.
struct Moved {
  int overlapTests = 0;
  Vector3 end;
};

Moved MoveAmongFiveColliders(float radius, const Vector3& motion) {
  testing::PhysicsScene scene;
  scene.Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  scene.Box("Wall", {2.5f, 1, 0}, {0.5f, 4, 20});
  scene.Box("Ceiling", {0, 3.5f, 0}, {20, 1, 20});
  scene.Sphere("Ball", {1, 1.5f, 1}, 0.6f);
  scene.Capsule("Post", {0.5f, 1, 2});
  GameObject& player = scene.world.Create("Player");
  player.transform().set_position({0, 1, 0});
  auto& controller = player.AddComponent<CharacterController>();
  controller.radius = radius;
  scene.world.Step();
  controller.Move(motion);
  return {controller.overlapTests(), player.transform().position()};
}

TEST(CharacterControllerWork, ADegenerateCapsulesMoveCostsAFewTimesTheUsualOnes) {
  for (const Vector3 motion : {Vector3(3, 3, 3), Vector3(3, -3, 3)}) {
    const Moved usual = MoveAmongFiveColliders(0.5f, motion);
    const Moved degenerate = MoveAmongFiveColliders(0.0f, motion);
    EXPECT_GT(usual.overlapTests, 0) << motion;
    EXPECT_LE(degenerate.overlapTests, 4 * usual.overlapTests) << motion;
    // Between the floor (top y = 0) and the ceiling (underside y = 3), short of the wall (x = 2.25).
    EXPECT_GE(degenerate.end.y, 1.0f - 1e-4f) << motion;
    EXPECT_LE(degenerate.end.y, 2.0f + 1e-4f) << motion;
    EXPECT_LE(degenerate.end.x, 2.25f + 1e-4f) << motion;
  }
}

}  // namespace
}  // namespace engine
