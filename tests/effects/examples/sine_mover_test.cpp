// SineMover circles its system's layer offset about the offset the system had when it started.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/examples/switch_examples.h"
#include "platform/loop/time.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Vector3;

class SineMoverTest : public testing::ParticleFixture {};

TEST_F(SineMoverTest, TheLayerOffsetCirclesTheStartOffsetByTheAmplitude) {
  ParticleEngineSystem& system = MakeSystem(10, 5.0f);
  const Vector3 start{1.0f, 2.0f, 3.0f};
  system.layerOffset = start;
  SineMover* mover = nullptr;
  world.Build([&] {
    mover = &system.gameObject().AddComponent<SineMover>();
    mover->amplitude = 0.5f;
  });
  world.Step();
  EXPECT_EQ(mover->baseOffset, start);
  for (const double until : {0.5, 2.0, 4.0}) {
    world.RunUntil(until);
    const float t = engine::Time::time();
    const Vector3 expected = start + Vector3(std::cos(t), std::sin(t), std::cos(t)) * 0.5f;
    EXPECT_LT(Vector3::Distance(system.layerOffset, expected), 1e-4f) << "at " << t;
  }
  // The circle keeps its centre: the offset moves on from the start offset, not from itself.
  EXPECT_EQ(mover->baseOffset, start);
}

}  // namespace
}  // namespace effects
