// The wobble: +angle when sin(time x speed) is -1, 0 when it is 0, -angle when it is 1.
#include "game/widgets/wobble_rotator.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/loop/time.h"
#include "platform/math/quaternion.h"
#include "platform/object/game_object.h"
#include "platform/testing/headless_world.h"

namespace game {
namespace {

TEST(WobbleRotator, SwingsBetweenTheTwoTiltsAboutForward) {
  engine::testing::HeadlessWorld world;
  WobbleRotator* wobble = nullptr;
  world.Build([&] { wobble = &world.Create("Sign").AddComponent<WobbleRotator>(); });
  const float quarter = std::numbers::pi_v<float> / 2.0f / wobble->speed;  // sin reaches 1

  struct Case {
    float time;
    float degrees;  // about forward
  };
  const Case cases[] = {
      {quarter, -40.0f}, {2.0f * quarter, 0.0f}, {3.0f * quarter, 40.0f}, {4.0f * quarter, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    world.Step(c.time - engine::Time::time());
    const engine::Quaternion expected = engine::Quaternion::AngleAxis(c.degrees, engine::Vector3::forward);
    EXPECT_LT(engine::Quaternion::Angle(wobble->transform().localRotation(), expected), 0.05f);
  }
}

}  // namespace
}  // namespace game
