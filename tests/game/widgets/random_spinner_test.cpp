// The spinner's speed is drawn once within +-60 degrees per second and turns it about its own z.
#include "game/widgets/random_spinner.h"

#include <gtest/gtest.h>

#include "platform/math/quaternion.h"
#include "platform/object/game_object.h"
#include "platform/testing/headless_world.h"

namespace game {
namespace {

TEST(RandomSpinner, SpinsAboutItsOwnZAtTheSpeedDrawnAtStart) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    engine::testing::HeadlessWorld world(seed);
    RandomSpinner* spinner = nullptr;
    world.Build([&] {
      auto& wheel = world.Create("Wheel");
      wheel.transform().set_rotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));  // own z is not world z
      spinner = &wheel.AddComponent<RandomSpinner>();
    });
    world.Step(0.5f);
    const float speed = spinner->spinSpeed;
    EXPECT_GE(speed, -60.0f);
    EXPECT_LE(speed, 60.0f);
    world.Step(0.5f);
    EXPECT_EQ(spinner->spinSpeed, speed);
    const engine::Quaternion expected =
        engine::Quaternion::Euler(90.0f, 0.0f, 0.0f) * engine::Quaternion::Euler(0.0f, 0.0f, speed * 1.0f);
    EXPECT_LT(engine::Quaternion::Angle(spinner->transform().rotation(), expected), 0.05f);
  }
}

}  // namespace
}  // namespace game
