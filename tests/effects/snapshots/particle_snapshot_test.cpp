// System snapshots: default names, loading by index, the ages kept over a load, the easing, and a
// transition that fades the surplus particles and then cuts the pool.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/snapshots/system_snapshot.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Vector3;
using testing::ParticleFixture;

// Steps the world while the load or its setup goes on, but at most 30 frames, so a load that never
// ends fails the caller's checks instead of hanging. The wait comes last, because the steps before
// it may leave a pass on the particle data that the caller is about to read.
void Settle(engine::testing::HeadlessWorld& world, ParticleEngineSystem& s) {
  for (int frame = 0; frame < 30 && (s.isLoadingSnapshot || s.isSettingUp); ++frame) world.Step();
  world.StepFrames(3);
  s.WaitIdle();
}

TEST_F(ParticleFixture, SnapshotsAreNamedInTurnAndLoadedByIndexModuloTheirCount) {
  ParticleEngineSystem& s = MakeSystem(8, 2.0f);
  for (float g : {1.0f, 2.0f, 3.0f}) {
    s.gravity = {0, g, 0};
    s.SaveSnapshot();
    // A save takes two frames, so the loop lets each capture finish before the next turn changes
    // the gravity it records.
    world.StepFrames(2);
  }
  ASSERT_EQ(s.snapshots.size(), 3u);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(s.snapshots[static_cast<std::size_t>(k)]->name,
              std::string(SnapshotNamePrefix) + std::to_string(k + 1));
  EXPECT_EQ(s.snapshots[0]->settings->transform().parentPtr(), s.systemTransform.Get());
  s.gravity = {0, 9, 0};
  // Index 4 with three snapshots gives 4 % 3 = 1, the second one, whose gravity is 2. The 9 set
  // before it matches no snapshot, so a load that did nothing would show.
  s.LoadSnapshot(4);
  Settle(world, s);
  EXPECT_EQ(s.gravity, Vector3(0, 2, 0));
  s.LoadSnapshot(std::string("nothing"));  // no match: nothing happens
  EXPECT_FALSE(s.isLoadingSnapshot);
}

TEST_F(ParticleFixture, EmptyListsAndHoldersOnlyLog) {
  ParticleEngineSystem& s = MakeSystem(4, 2.0f);
  s.LoadSnapshot(0);
  s.LoadSnapshot(std::string("x"));
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, std::string(NoSnapshotsMessage)));
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, std::string(SnapshotNotFoundPrefix) + "x"));
  // From here the system counts as a snapshot holder itself, and its save must add nothing to the
  // list and only log.
  s.isSnapshot = true;
  s.SaveSnapshot();
  world.StepFrames(2);
  EXPECT_TRUE(s.snapshots.empty());
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, std::string(SnapshotHolderWarning)));
}

TEST_F(ParticleFixture, ALoadedParticleIsAsOldAsItWasAtTheCapture) {
  // With a lifetime of 100 seconds no particle is reborn during the run, which would replace the
  // birth times compared below.
  ParticleEngineSystem& s = MakeSystem(4, 100.0f);
  world.RunFor(1.0);
  s.SaveSnapshot();
  world.StepFrames(2);
  s.WaitIdle();
  const float captured = s.snapshots[0]->settings->snapshotTime;
  const float ageThen = captured - (*s.snapshots[0]->settings->snapshotArrays).birth[0];
  // Births restored without a shift would make the particle at least two seconds older than at the
  // capture, well past the 0.2 allowed below.
  world.RunFor(2.0);
  s.LoadSnapshot(0);
  Settle(world, s);
  // The age now is the age at the capture plus the few frames since the load's re-base.
  const float ageNow = ParticleEngineApi::engineTime - s.particleArrays.birth[0];
  EXPECT_GT(ageNow, ageThen - 0.01f);
  EXPECT_LT(ageNow, ageThen + 0.2f);
}

TEST(ParticleSnapshotEase, InOutAndLinear) {
  // Halfway, kind 2 matches 1 - cos(45°) = 0.2929 and kind 3 matches sin(45°) = 0.7071: a slow
  // start and a slow end.
  EXPECT_NEAR(ParticleEngineSystem::Ease(2, 0.5f), 0.2929f, 1e-4f);
  EXPECT_NEAR(ParticleEngineSystem::Ease(3, 0.5f), 0.7071f, 1e-4f);
  EXPECT_EQ(ParticleEngineSystem::Ease(1, 0.5f), 0.5f);
  // A time past 1 is held at the end value, so a frame that overshoots the transition cannot
  // overshoot the target.
  EXPECT_EQ(ParticleEngineSystem::Ease(2, 1.5f), 1.0f);
}

TEST_F(ParticleFixture, ATransitionFadesTheSurplusAndThenCuts) {
  ParticleEngineSystem& s = MakeSystem(4, 100.0f);
  s.SaveSnapshot();
  world.StepFrames(2);
  // The snapshot holds 4 particles and the system now grows to 8, so indices 4 to 7 have no
  // counterpart to blend toward.
  s.particleCount = 8;
  world.StepFrames(5);
  s.WaitIdle();
  ASSERT_EQ(s.particles.size(), 8u);
  s.snapshotTransition = true;
  s.snapshotTransitionTime = 2.0f;
  s.LoadSnapshot(0);
  world.Step();
  EXPECT_TRUE(s.isSettingUp);
  // Together with the step above this stops just short of the 2 second transition: the pool must
  // still have 8 particles, with the surplus almost transparent.
  world.RunFor(1.9);
  s.WaitIdle();
  ASSERT_EQ(s.particles.size(), 8u);
  for (std::size_t i = 4; i < 8; ++i) EXPECT_LT(s.particles[i].startColor.a, 30) << i;
  // Runs over the end of the transition, where the pool, the count and the arrays must all drop to
  // 4 together.
  Settle(world, s);
  EXPECT_EQ(s.particles.size(), 4u);
  EXPECT_EQ(s.particleCount, 4);
  EXPECT_EQ(s.particleArrays.position.size(), 4u);
}

// The reverse case: the snapshot has 8 particles and the live system 3, so the pool and its arrays
// must have grown to 8 by the end.
TEST_F(ParticleFixture, ATransitionToMoreParticlesWritesNothingOutOfRange) {
  ParticleEngineSystem& s = MakeSystem(8, 100.0f);
  s.SaveSnapshot();
  world.StepFrames(2);
  s.particleCount = 3;
  world.StepFrames(5);
  s.snapshotTransition = true;
  s.snapshotTransitionTime = 0.5f;
  s.LoadSnapshot(0);
  world.RunFor(1.0);
  Settle(world, s);
  EXPECT_EQ(s.particles.size(), 8u);
  EXPECT_EQ(s.particleArrays.birth.size(), 8u);
}

// The holder is made in the save's first frame and placed and named in its second, with the capture.
TEST_F(ParticleFixture, TheHolderIsNamedAndPlacedWithTheCapture) {
  ParticleEngineSystem& s = MakeSystem(4, 2.0f);
  // A holder is a ParticleEngineSystem too, so counting these objects before and after shows that
  // the call makes exactly one, before any frame is stepped.
  const auto before = engine::Object::FindObjectsOfType<ParticleEngineSystem>().size();
  s.SaveSnapshot("look");
  const auto holders = engine::Object::FindObjectsOfType<ParticleEngineSystem>();
  ASSERT_EQ(holders.size(), before + 1);
  ParticleEngineSystem* holder = nullptr;
  // Only the flag tells the holder from an ordinary system at this point, as it does not have its
  // name yet.
  for (const auto& h : holders)
    if (h->isSnapshot) holder = h.Get();
  ASSERT_NE(holder, nullptr);
  EXPECT_NE(holder->gameObject().name, "look");
  EXPECT_NE(holder->transform().parentPtr(), s.systemTransform.Get());
  world.Step();
  ASSERT_EQ(s.snapshots.size(), 1u);
  EXPECT_EQ(holder->gameObject().name, "look");
  EXPECT_EQ(holder->transform().parentPtr(), s.systemTransform.Get());
}

TEST_F(ParticleFixture, CopiedSnapshotsGetHoldersOfTheirOwn) {
  ParticleEngineSystem& s = MakeSystem(4, 2.0f);
  ParticleEngineSystem& other = MakeSystem(4, 2.0f);
  s.SaveSnapshot("one");
  world.StepFrames(2);
  // The copy is complete when the call returns; the checks below run without a step in between.
  s.CopySnapshotsTo(other);
  ASSERT_EQ(other.snapshots.size(), 1u);
  EXPECT_NE(other.snapshots[0]->settings.Get(), s.snapshots[0]->settings.Get());
  EXPECT_EQ(other.snapshots[0]->name, "one");
  ASSERT_TRUE(other.snapshots[0]->settings->snapshotArrays);
  EXPECT_EQ(other.snapshots[0]->settings->snapshotArrays->birth.size(), 4u);
}

TEST_F(ParticleFixture, ACopyWithoutALifetimeGradientKeepsItsLists) {
  ParticleEngineSystem& from = MakeSystem(2, 1.0f);
  ParticleEngineSystem& to = MakeSystem(2, 1.0f);
  // The missing gradient must not end the copy early, or the lists filled below would arrive
  // empty.
  from.lifetimeColor = nullptr;
  engine::GameObject& place = world.Create("Place");
  ParticleEngineApi::CreateManipulator(place.transform(), from);
  ParticleEngineApi::CreateEvent(from);
  ParticleEngineApi::AddCollisionPlane(from, place.transform());
  from.CopySettingsTo(to);
  EXPECT_EQ(to.manipulators.size(), 1u);
  // The manipulator must be a separate object, not a second pointer to the one in the source
  // system.
  EXPECT_NE(to.manipulators[0], from.manipulators[0]);
  EXPECT_EQ(to.events.size(), 1u);
  EXPECT_EQ(to.collisionPlanes.size(), 1u);
}

}  // namespace
}  // namespace effects
