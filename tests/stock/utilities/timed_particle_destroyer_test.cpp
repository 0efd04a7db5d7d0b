// The timed particle destroyer on the frame loop: it plays for its random time (or until Stop),
// switches emission off, tells its children, and goes once the longest-living particles are dead.
#include "stock/utilities/timed_particle_destroyer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/loop/time.h"
#include "platform/math/random.h"
#include "platform/object/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/testing/headless_world.h"
#include "stock/utilities/utility_names.h"

namespace stock {
namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Ref;

// Counts the stop messages its object receives.
class StopListener : public engine::Script {
 public:
  ENGINE_COMPONENT(StopListener)
  int stops = 0;
  void ParticlesStopped() { ++stops; }
  // Ties the message name to the method, which is how a message sent by name reaches this class.
  // The table is built on the first call and then shared by all instances.
  static const engine::MethodTable& Table() {
    static const engine::MethodTable table = engine::MethodTable::Of<StopListener>().Add(
        std::string(ParticlesStoppedMessageName), &StopListener::ParticlesStopped);
    return table;
  }
  [[nodiscard]] const engine::MethodTable& Methods() const override { return Table(); }
};

// Builds the effect and watches it through references that turn false once their object is
// destroyed, so the tests can ask whether it has gone without touching a dead object.
class TimedParticleDestroyerTest : public ::testing::Test {
 protected:
  // A fixed seed makes the random play time the same on each run.
  TimedParticleDestroyerTest() { engine::Random::InitState(11); }

  // A "Fireworks" object with one particle system per start lifetime (the first on the object
  // itself, the others on children), each child listening for the stop message.
  TimedParticleDestroyer& Fireworks(std::initializer_list<float> lifetimes, float minDuration,
                                    float maxDuration) {
    GameObject& root = world.Create("Fireworks");
    root_ = root;
    TimedParticleDestroyer* destroyer = nullptr;
    // Everything is added inside one build block, so the destroyer starts with its durations set
    // and all particle systems present.
    world.Build([&] {
      bool first = true;
      for (float lifetime : lifetimes) {
        GameObject& holder = first ? root : world.Create("Burst", &root);
        auto& system = holder.AddComponent<ParticleSystem>();
        system.main.startLifetime = lifetime;
        systems_.emplace_back(system);
        // The root gets no listener, so the number of listeners is the number of lifetimes less
        // one.
        if (!first) listeners_.emplace_back(holder.AddComponent<StopListener>());
        first = false;
      }
      destroyer = &root.AddComponent<TimedParticleDestroyer>();
      destroyer->minDuration = minDuration;
      destroyer->maxDuration = maxDuration;
    });
    return *destroyer;
  }
  // True while even one system emits, so waiting for false means waiting for all of them.
  [[nodiscard]] bool Emitting() const {
    for (const auto& system : systems_)
      if (system->emission.enabled) return true;
    return false;
  }
  // Steps until `done` holds; returns the game time then.
  template <class F>
  float StepUntil(F done) {
    // The limit of 1800 frames, 30 seconds at 60 a second, ends the loop when the condition never
    // comes true; the checks on the returned time then fail instead of hanging.
    for (int frame = 0; frame < 60 * 30 && !done(); ++frame) world.Step();
    return engine::Time::time();
  }

  engine::testing::HeadlessWorld world;
  Ref<GameObject> root_;
  std::vector<Ref<ParticleSystem>> systems_;
  std::vector<Ref<StopListener>> listeners_;
};

TEST_F(TimedParticleDestroyerTest, GoesWhenTheLongestLivedParticlesAreDeadAfterEmissionStops) {
  TimedParticleDestroyer& destroyer = Fireworks({3.0f, 5.0f}, 1.0f, 2.0f);
  const float stopped = StepUntil([&] { return !Emitting(); });
  EXPECT_GE(stopped, 1.0f);
  // The two extra frames allow for the wait ending between frames and for the change being seen
  // only after a step.
  EXPECT_LE(stopped, 2.0f + 2 * engine::testing::kFrame);
  // The longer of 3 and 5 seconds decides, though it belongs to a child and not to the root.
  EXPECT_EQ(destroyer.maxLifetime, 5.0f);
  for (const auto& system : systems_) EXPECT_FALSE(system->emission.enabled) << "every system stops";
  ASSERT_EQ(listeners_.size(), 1u);
  EXPECT_EQ(listeners_[0]->stops, 1) << "the children are told once";
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "Stopping particle effect on Fireworks"));

  // At 4.9 seconds the particles living 3 seconds are long dead, so only the longest lifetime can
  // be keeping the object.
  world.RunUntil(static_cast<double>(stopped) + 4.9);
  EXPECT_TRUE(root_) << "the last particles still live";
  const float gone = StepUntil([&] { return !root_; });
  EXPECT_NEAR(gone - stopped, 5.0f, 2 * engine::testing::kFrame);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(TimedParticleDestroyerTest, StopInTheFirstSecondStopsEmissionOnTheNextFrame) {
  // With at least 8 seconds to play, emission that ends after half a second can only be due to
  // Stop.
  TimedParticleDestroyer& destroyer = Fireworks({2.0f}, 8.0f, 10.0f);
  world.RunFor(0.5);
  EXPECT_TRUE(Emitting());
  destroyer.Stop();
  EXPECT_TRUE(Emitting()) << "not before the next frame";
  world.Step();
  EXPECT_FALSE(Emitting());
  // The 1.9 seconds stay just under the lifetime of 2, and the next 0.2 bring the total to 2.1,
  // just past it.
  world.RunFor(1.9);
  EXPECT_TRUE(root_);
  world.RunFor(0.2);
  EXPECT_FALSE(root_) << "2 s after the stop";
}

TEST_F(TimedParticleDestroyerTest, WithoutParticleSystemsTheObjectGoesRightAfterTheWait) {
  world.Build([&] {
    GameObject& plain = world.Create("Plain");
    root_ = plain;
    auto& destroyer = plain.AddComponent<TimedParticleDestroyer>();
    // Equal bounds leave nothing to chance, so the time of removal can be checked directly.
    destroyer.minDuration = destroyer.maxDuration = 1.5f;
  });
  world.RunUntil(1.45);
  EXPECT_TRUE(root_);
  const float gone = StepUntil([&] { return !root_; });
  // With no particles to outlive, the removal is due at 1.5 seconds, give or take three frames for
  // the steps in between.
  EXPECT_NEAR(gone, 1.5f, 3 * engine::testing::kFrame);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "Stopping particle effect on Plain"));
}

}  // namespace
}  // namespace stock
