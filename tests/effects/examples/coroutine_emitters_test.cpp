// The ring spawner and the emission and turbulence cycle, on systems built from the engine's
// system prefab (so they boot as scene systems do).
#include "effects/examples/coroutine_emitters.h"

#include <gtest/gtest.h>

#include <cmath>

#include "effects/core/particle_resources.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/scene/resources.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Vector3;

// Runs the two coroutine scripts frame by frame and checks what they leave on the particle system.
// SystemWith puts the script and its system on one object and keeps the system in `system`; the
// test then sets the script's fields, steps the world and reads the emit index, velocities or
// turbulence. The fields are set after the object has woken but before the first frame, and the
// results show that this is early enough. Time bounds are loose because a delay ends on a whole
// frame.
class CoroutineEmittersTest : public testing::ParticleFixture {
 protected:
  // A system object from the prefab, with `T` added, woken as a scene wakes.
  template <class T>
  T& SystemWith(float lifetime = 5.0f) {
    T* script = nullptr;
    world.Build([&] {
      engine::GameObject& object = engine::Resources::Load(SystemPrefabName).build();
      object.name = "Ring";
      // The reference goes through the fixture, not a return value, so a second call in the same
      // test replaces it.
      system = object.GetComponent<ParticleEngineSystem>().Get();
      system->lifetime = lifetime;
      script = &object.AddComponent<T>();
    });
    return *script;
  }

  ParticleEngineSystem* system = nullptr;
};

TEST_F(CoroutineEmittersTest, TheFirstRingIsEmittedWholeAfterThePoolIsRebuilt) {
  SystemWith<CoroutineSpawner>();
  world.StepFrames(10);
  ASSERT_EQ(system->particleCount, 30);
  // A pass may still be writing the arrays, so it has to finish before the velocities are read.
  system->WaitIdle();
  const auto& velocity = system->particleArrays.velocity;
  ASSERT_EQ(velocity.size(), 30u);
  EXPECT_EQ(system->sourceMode, ParticleSourceMode::Script);
  for (std::size_t k = 0; k < 30; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NE(system->particles[k].position, ParticleEngineApi::parkingPosition) << "the particle is alive";
    EXPECT_NEAR(velocity[k].magnitude(), 10.0f, 1e-3f);
    EXPECT_NEAR(velocity[k].z, 0.0f, 1e-4f) << "in the plane across the local z axis";
    // Thirty particles share the circle, so neighbours are 360 / 30 = 12 degrees apart.
    const float expected = 12.0f * static_cast<float>(k);
    const float angle = std::atan2(velocity[k].y, velocity[k].x) * 180.0f / 3.14159265f;
    // atan2 gives -180 to 180 while the expected angle runs up to 348. For k = 20 they are -120
    // and 240, a difference of -360, which the remainder folds to 0.
    EXPECT_NEAR(std::remainder(angle - expected, 360.0f), 0.0f, 1e-2f);
  }
}

TEST_F(CoroutineEmittersTest, EmptyRingsSetACountOfZeroAndGoToTheEndAction) {
  struct Case {
    int particlesPerRing;
    int rings;
  };
  // Either factor being 0 makes the product of particles and rings 0.
  for (const Case c : {Case{0, 3}, Case{30, 0}}) {
    SCOPED_TRACE(c.particlesPerRing);
    auto& spawner = SystemWith<CoroutineSpawner>(0.5f);
    spawner.particlesPerRing = c.particlesPerRing;
    spawner.rings = c.rings;
    spawner.endAction = 2;
    // Taken while the object exists: the Ref turns false on destruction, whereas `system` would
    // then dangle.
    const engine::Ref<engine::GameObject> object = &system->gameObject();
    world.StepFrames(3);
    EXPECT_EQ(system->particleCount, 0);
    EXPECT_EQ(system->scriptEmitIndex, 0);
    world.RunFor(0.6);
    EXPECT_FALSE(object) << "destroyed once the lifetime has passed";
  }
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Warning, ""));
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
}

TEST_F(CoroutineEmittersTest, DelaysSpreadTheRingsOverEngineTime) {
  auto& spawner = SystemWith<CoroutineSpawner>(1.0f);
  spawner.particlesPerRing = 4;
  spawner.rings = 2;
  spawner.particleDelay = 0.1f;
  spawner.ringDelay = 0.5f;
  spawner.endAction = 1;
  // With 0.1 s between particles, about three of the first four are out by 0.25 s.
  world.RunFor(0.25);
  EXPECT_GE(system->scriptEmitIndex, 2);
  EXPECT_LE(system->scriptEmitIndex, 4);
  // At 0.75 s the ring has been complete since roughly 0.3 to 0.4 s, and the 0.5 s ring delay is
  // still running.
  world.RunFor(0.5);
  EXPECT_EQ(system->scriptEmitIndex, 4) << "the first ring and its delay";
  // At 1.45 s the second ring is complete too, and the index has wrapped from 8 to 0. The lifetime
  // of 1 s that precedes the end action has not yet passed.
  world.RunFor(0.7);
  EXPECT_EQ(system->scriptEmitIndex, 0) << "eight particles into a pool of eight";
  EXPECT_TRUE(system->gameObject().activeSelf());
  world.RunFor(1.5);
  EXPECT_FALSE(system->gameObject().activeSelf()) << "deactivated a lifetime after the last ring";
}

TEST_F(CoroutineEmittersTest, TheCycleEmitsRampsTheTurbulenceStopsAndRests) {
  auto& cycle = SystemWith<TimedCoroutineEmitter>();
  cycle.loop = true;
  world.Step();
  EXPECT_TRUE(system->emit);
  EXPECT_EQ(system->turbulenceStrength, 0.0f);
  world.RunFor(2.9);
  EXPECT_EQ(system->turbulenceStrength, 0.0f) << "three seconds of emission first";
  // About 0.9 s into the ramp, at 2 units a second, the strength is near 1.8.
  world.RunFor(1.0);
  EXPECT_GT(system->turbulenceStrength, 1.5f);
  EXPECT_LT(system->turbulenceStrength, 2.5f);
  // The climb from 0 to 4 takes 2 s, so it ends about 5 s into the cycle, just before this check
  // at 5.1 s.
  world.RunFor(1.2);
  EXPECT_GE(system->turbulenceStrength, 4.0f);
  EXPECT_LT(system->turbulenceStrength, 4.0f + 2.0f / 60.0f + 1e-4f) << "one step past the target at most";
  EXPECT_FALSE(system->emit);
  world.RunFor(4.0);
  EXPECT_TRUE(system->emit) << "the loop starts a new cycle";
  EXPECT_EQ(system->turbulenceStrength, 0.0f);
}

TEST_F(CoroutineEmittersTest, ATargetOfZeroSkipsTheRamp) {
  auto& cycle = SystemWith<TimedCoroutineEmitter>();
  cycle.targetStrength = 0.0f;
  cycle.startDelay = 1.0f;
  world.RunFor(0.5);
  EXPECT_TRUE(system->emit);
  // At 1.1 s a ramp would barely have begun, so emission being off already shows that the routine
  // went straight from the delay to the stop.
  world.RunFor(0.6);
  EXPECT_FALSE(system->emit);
  EXPECT_EQ(system->turbulenceStrength, 0.0f);
}

}  // namespace
}  // namespace effects
