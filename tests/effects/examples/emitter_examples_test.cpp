// The emitter and switch scripts driving a system on the main thread.
#include "effects/examples/emitter_examples.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "effects/examples/switch_examples.h"
#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "tests/effects/examples/wall_click_fixture.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::InputFeed;
using engine::Vector3;

// Feeds mouse input, time and positions to the emitter and switch scripts and checks the system
// they act on. For emitters the measure is scriptEmitIndex, which rises by one per emitted
// particle; the pools are large enough that it does not wrap, so it serves as a count. For
// switches it is the calculate, emit or active flag after a step. The fixture's wall stands under
// the mouse and is deactivated where a test needs the pointer's ray to miss.
class EmitterExamplesTest : public testing::WallClickFixture {};

TEST_F(EmitterExamplesTest, AClickOverAColliderEmitsAtTheHitPoint) {
  ParticleEngineSystem& system = MakeSystem(100, 5.0f);
  world.Build([&] { system.gameObject().AddComponent<ParticleClickTrigger>().velocity = {0, 1, 0}; });
  world.Step();
  Click();
  EXPECT_EQ(system.sourceMode, ParticleSourceMode::Script);
  EXPECT_EQ(system.scriptEmitIndex, 1);
  // The hit is on the wall's face at z = -0.5. At 1 unit a second the particle has risen about
  // 0.017 after one frame of 1/60 s, well inside the tolerance.
  EXPECT_LT(Vector3::Distance(system.particleArrays.position[0], {0, 0, -0.5f}), 0.05f)
      << "moved one frame on";
  // Without the wall the same click has no collider to hit.
  wall->SetActive(false);
  Click();
  EXPECT_EQ(system.scriptEmitIndex, 1) << "a miss emits nothing";
}

TEST_F(EmitterExamplesTest, ABurstPerPressWithVelocitiesInTheBox) {
  ParticleEngineSystem& system = MakeSystem(100, 5.0f);
  ParticleBurstOnClick* burst = nullptr;
  world.Build([&] {
    burst = &system.gameObject().AddComponent<ParticleBurstOnClick>();
    burst->count = 7;
    burst->position = {1, 2, 3};
  });
  world.Step();
  Click();
  EXPECT_EQ(system.scriptEmitIndex, 7);
  for (std::size_t i = 0; i < 7; ++i)
    for (int axis = 0; axis < 3; ++axis) {
      // Each component is checked on its own, since the velocities fill a box and not a sphere:
      // (10, 10, 10) would be allowed.
      EXPECT_GE(system.particleArrays.velocity[i][axis], -10.0f);
      EXPECT_LE(system.particleArrays.velocity[i][axis], 10.0f);
    }
  // Held for three frames, this is still one press: 7 + 7 = 14, where a burst per frame would give
  // 28.
  InputFeed::SetMouseButton(0, true);
  world.StepFrames(3);
  InputFeed::SetMouseButton(0, false);
  EXPECT_EQ(system.scriptEmitIndex, 14) << "held frames after the press add nothing";
}

TEST_F(EmitterExamplesTest, ADragAtSixtyFramesEmitsSixtySevenPerFrameOverACollider) {
  ParticleEngineSystem& system = MakeSystem(1000, 5.0f);
  GameObject& cursor = world.Create("Cursor");
  world.Build([&] { system.gameObject().AddComponent<DragEmitter>().cursor = &cursor.transform(); });
  world.Step();
  InputFeed::SetMouseButton(0, true);
  world.Step();
  EXPECT_EQ(system.scriptEmitIndex, 67);
  // The cursor object is moved to the point under the mouse, here on the wall's face.
  EXPECT_LT(Vector3::Distance(cursor.transform().position(), {0, 0, -0.5f}), 1e-3f);
  world.Step();
  // The second held frame adds the same amount again, 67 + 67, so the emission follows the hold
  // and not the press.
  EXPECT_EQ(system.scriptEmitIndex, 134);
  // The button stays down while the wall goes, so the missing collider is the only thing that can
  // stop the emission.
  wall->SetActive(false);
  world.Step();
  InputFeed::SetMouseButton(0, false);
  EXPECT_EQ(system.scriptEmitIndex, 134) << "no collider, no particles";
}

TEST_F(EmitterExamplesTest, TimedEmitterVolleysFromEachEmitterAndAnEmptyListOnlyKeepsTime) {
  ParticleEngineSystem& system = MakeSystem(100, 5.0f);
  GameObject& a = world.Create("A");
  GameObject& b = world.Create("B");
  ParticleTimedEmitter* timed = nullptr;
  ParticleTimedEmitter* idle = nullptr;
  world.Build([&] {
    timed = &world.Create("Timed").AddComponent<ParticleTimedEmitter>();
    timed->system = system;
    timed->count = 2;
    timed->emitters = {&a.transform(), &b.transform()};
    idle = &world.Create("Idle").AddComponent<ParticleTimedEmitter>();
    // Aimed at the same system but given no emitters, so anything it emitted would spoil the
    // counts below.
    idle->system = system;
  });
  const double start = static_cast<double>(engine::Time::time());  // already past the first interval
  world.Step();
  // Two emitters with two particles each make 4.
  EXPECT_EQ(system.scriptEmitIndex, 4);
  // The next volley is due between 0.09 and 0.14 s after the first, and the two checks sit on
  // either side of it.
  world.RunUntil(start + 0.09);
  EXPECT_EQ(system.scriptEmitIndex, 4);
  world.RunUntil(start + 0.14);
  EXPECT_EQ(system.scriptEmitIndex, 8);
  // The time of the last volley moves on even with nothing to emit from.
  EXPECT_GT(idle->lastEmitTime, 0.0f);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(EmitterExamplesTest, SwitchesByDistanceAngleAndClick) {
  ParticleEngineSystem& system = MakeSystem(50, 1.0f);
  GameObject& viewer = world.Create("Viewer");
  SystemViewCuller* culler = nullptr;
  ProximityToggle* proximity = nullptr;
  world.Build([&] {
    culler = &system.gameObject().AddComponent<SystemViewCuller>();
    culler->viewer = &viewer.transform();
    proximity = &world.Create("Proximity").AddComponent<ProximityToggle>();
    proximity->system = system;
    proximity->target = &viewer.transform();
  });
  struct Case {
    Vector3 systemAt;
    bool calculates;
  };
  // The viewer stands at the origin looking along +z. The first two cases show that a distance of
  // exactly 100 is already too far. The others, all near, test the angle: 45 degrees is in view,
  // 90 degrees and straight behind are not.
  for (const Case c : {Case{{0, 0, 100}, false}, Case{{0, 0, 99.9f}, true}, Case{{10, 0, 10}, true},
                       Case{{10, 0, 0}, false}, Case{{0, 0, -10}, false}}) {
    SCOPED_TRACE(c.systemAt.x + c.systemAt.z);
    system.transform().set_position(c.systemAt);
    world.Step();
    EXPECT_EQ(system.calculate, c.calculates);
  }
  // The proximity range includes its limit of 10, unlike the culler's distance of 100.
  system.transform().set_position({0, 0, 10});
  world.Step();
  EXPECT_TRUE(system.emit) << "exactly at the range";
  system.transform().set_position({0, 0, 10.01f});
  world.Step();
  EXPECT_FALSE(system.emit);
}

// The activator switches the system's whole object on within the range (inclusive) and off beyond.
TEST_F(EmitterExamplesTest, ProximityActivatorSwitchesTheSystemObjectByDistance) {
  ParticleEngineSystem& system = MakeSystem(50, 1.0f);
  GameObject& viewer = world.Create("Viewer");
  world.Build([&] {
    // The activator sits on an object of its own, so it keeps running while the system's object is
    // inactive and can switch it on again.
    auto& activator = world.Create("Activator").AddComponent<ProximityActivator>();
    activator.system = system;
    activator.target = &viewer.transform();
    activator.range = 4;
  });
  // Each distance asks for the opposite of the state before it, so a switch that worked in one
  // direction only would fail.
  for (const auto& [z, active] :
       {std::pair{6.0f, false}, std::pair{4.0f, true}, std::pair{4.01f, false}, std::pair{1.0f, true}}) {
    system.transform().set_position({0, 0, z});
    world.Step();
    EXPECT_EQ(system.gameObject().activeSelf(), active) << z;
  }
}

TEST_F(EmitterExamplesTest, ClickTogglesEmissionAndAnObject) {
  ParticleEngineSystem& system = MakeSystem(50, 1.0f);
  GameObject& lamp = world.Create("Lamp");
  world.Build([&] {
    world.Create("EmitToggle").AddComponent<ParticleEmitToggle>().system = system;
    // Placed outside the lamp, so the second click can still reach it after the first has switched
    // the lamp off.
    world.Create("ActiveToggle").AddComponent<ClickActiveToggle>().target = lamp;
  });
  world.Step();
  // Remembered instead of assumed, so the test holds whichever state a new system starts in.
  const bool before = system.emit;
  Click();
  EXPECT_NE(system.emit, before);
  EXPECT_FALSE(lamp.activeSelf());
  Click();
  EXPECT_EQ(system.emit, before);
  EXPECT_TRUE(lamp.activeSelf());
}

}  // namespace
}  // namespace effects
