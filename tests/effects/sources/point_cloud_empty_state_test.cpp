// A point-cloud state without points: its reader refuses any index rather than dividing by zero,
// and a state whose build the memory guard refuses is reported once, not again every frame.
#include <gtest/gtest.h>

#include "effects/core/memory_guard.h"
#include "effects/sources/point_cloud_source.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Vector3;
using testing::ParticleFixture;

TEST(PointCloudEmptyState, ItsPositionReaderThrowsForAnyIndex) {
  PointCloudSource state;
  state.name = "empty";
  for (const int i : {0, 5, -1}) EXPECT_THROW((void)state.GetPosition(i), engine::IndexOutOfRangeError) << i;
  EXPECT_EQ(state.GetNormal(0), Vector3::zero);
}

TEST_F(ParticleFixture, AStateWhoseBuildIsRefusedIsReportedOnceNotEveryFrame) {
  detail::PretendMachineMemoryForTests(4u << 20);
  auto large = engine::AssetRef<engine::Texture2D>::Make(128, 128);
  auto state = std::make_shared<PointCloudSource>();
  state->name = "Large";
  state->texture = large;  // built when first used

  ParticleEngineSystem& s = MakeSystem(4, 10.0f);
  s.sourceMode = ParticleSourceMode::State;
  s.states.push_back(state);
  world.StepFrames(10);
  s.WaitIdle();
  detail::PretendMachineMemoryForTests(0);

  EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "the state 'Large' of 128 x 128 pixels: a pool of"),
            1u);
  EXPECT_EQ(state->pointCount(), 0);
}

}  // namespace
}  // namespace effects
