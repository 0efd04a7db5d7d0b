// The event listener and the material swapper: who they remove or spin for, their listening
// switch, and that a handler never outlives its script (also with passes on worker threads).
#include "effects/examples/event_examples.h"

#include <gtest/gtest.h>

#include <atomic>

#include "effects/core/particle_engine_api.h"
#include "platform/object/game_object.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/renderer.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Vector3;

// Checks what the two event scripts do with events and when their handlers are attached. A test
// makes a system with EventSystem, puts a script on an object with Attach, and then either sends
// an event through the system or raises one built by Hit directly on the event. The results show
// in the particle arrays, in the swapper's spin and in the length of the handler chain. The
// worker-thread fixture at the end reuses all this with passes running in parallel.
class ParticleEventExamplesTest : public testing::ParticleFixture {
 protected:
  explicit ParticleEventExamplesTest(int workers = 0) : ParticleFixture(workers) {
    // The two materials are static and would carry over from one test to the next, so each test
    // starts without them.
    EventMaterialSwapper::listeningMaterial.reset();
    EventMaterialSwapper::idleMaterial.reset();
  }

  // A system with one handler event of `condition`, prepared by a frame.
  ParticleEngineSystem& EventSystem(ParticleEventCondition condition, int count = 10) {
    ParticleEngineSystem& s = MakeSystem(count, 5.0f);
    auto e = ParticleEngineApi::CreateEvent(s);
    e->condition = condition;
    e->action = ParticleEventAction::CallHandlers;
    return s;
  }
  template <class T>
  T& Attach(engine::GameObject& object, ParticleEngineSystem& s) {
    T* script = nullptr;
    world.Build([&] {
      script = &object.AddComponent<T>();
      // Set inside Build, before the script starts, because Start looks for the system's event to
      // subscribe to.
      script->system = s;
    });
    world.Step();  // Start, and the event prepared with its handler
    // With no pass running, the tests can write particle arrays and raise events from the main
    // thread.
    s.WaitIdle();
    return *script;
  }
  static EventParticle Hit(float size, Vector3 velocity, engine::Ref<engine::Collider> collider) {
    EventParticle p;
    // Only the three fields that the tests vary are filled in; an empty collider reference stands
    // for an event without a hit object.
    p.appliedSize = size;
    p.velocity = velocity;
    p.collider = collider;
    return p;
  }
  // A cube with a collider and a renderer.
  engine::GameObject& Cube(const char* name) {
    engine::GameObject& cube = world.Create(name);
    cube.AddComponent<engine::BoxCollider>();
    cube.AddComponent<engine::MeshRenderer>();
    return cube;
  }
};

TEST_F(ParticleEventExamplesTest, TheListenerRemovesParticlesUpToItsRadius) {
  ParticleEngineSystem& s = EventSystem(ParticleEventCondition::Birth);
  engine::GameObject& holder = world.Create("Listener");
  holder.transform().set_position({2, 0, 0});
  auto& listener = Attach<ParticleEventListener>(holder, s);
  ASSERT_TRUE(listener.subscribed());
  // The listener is at x = 2 with a radius of 1. So 3.0 lies exactly on the limit and is removed,
  // 3.0001 is just outside, and -1.0 is 3 away.
  const struct {
    float x;
    bool removed;
  } cases[] = {{3.0f, true}, {1.5f, true}, {3.0001f, false}, {-1.0f, false}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].x);
    const auto k = static_cast<std::size_t>(i);
    s.particleArrays.position[k] = {cases[i].x, 0, 0};
    // Set back to 0 so that a life equal to the lifetime can only come from the removal.
    s.particleArrays.life[k] = 0;
    SendParticleEvent(s, ParticleEventCondition::Birth, i);
    EXPECT_EQ(s.particleArrays.marked[k] != 0, cases[i].removed);
    EXPECT_EQ(s.particleArrays.life[k] == s.lifetime, cases[i].removed) << "its life ends at once";
  }
}

TEST_F(ParticleEventExamplesTest, ADisabledOrDestroyedScriptIsNeverCalledAgain) {
  ParticleEngineSystem& s = EventSystem(ParticleEventCondition::Birth);
  auto& listener = Attach<ParticleEventListener>(world.Create("Listener"), s);
  auto& swapper = Attach<EventMaterialSwapper>(Cube("Swapper"), s);
  // The shared handle to the system's event; the chain seen through it changes as scripts attach
  // and detach.
  const auto e = ParticleEngineApi::GetEvent(0, s);
  ASSERT_EQ(e->handlers->chain()->size(), 2u);

  listener.set_enabled(false);
  swapper.set_enabled(false);
  EXPECT_TRUE(e->handlers->empty()) << "both detach on disable";
  // Both are enabled again, but only the swapper comes back, so just one of the two is attached
  // when they are destroyed below.
  listener.set_enabled(true);
  swapper.set_enabled(true);
  EXPECT_FALSE(listener.subscribed()) << "the listener subscribes only at Start";
  EXPECT_TRUE(swapper.subscribed()) << "the swapper listens again, as its switch says";

  int others = 0;
  // This independent handler shows that events still arrive after both scripts are gone.
  e->add_Handler([&](const EventParticle&) { ++others; });
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&swapper.gameObject()));
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&listener.gameObject()));
  ASSERT_EQ(e->handlers->chain()->size(), 1u) << "the destroyed swapper detached";
  // One event raised directly and one sent through the system: both routes reach the remaining
  // handler, which makes the count 2.
  e->Raise(Hit(0.5f, {0, 4, 0}, {}));
  SendParticleEvent(s, ParticleEventCondition::Birth, 0);
  EXPECT_EQ(others, 2);
}

TEST_F(ParticleEventExamplesTest, TheSwapperSpinsForHitsOnItsOwnCollider) {
  ParticleEngineSystem& s = EventSystem(ParticleEventCondition::Collision);
  engine::GameObject& cube = Cube("Swapper");
  auto& swapper = Attach<EventMaterialSwapper>(cube, s);
  // Two cubes with separate colliders, so the swapper has to compare the object hit and not just
  // whether there was one.
  const auto own = cube.GetComponent<engine::Collider>();
  const auto other = Cube("Other").GetComponent<engine::Collider>();
  const auto e = ParticleEngineApi::GetEvent(0, s);

  e->Raise(Hit(0.5f, {0, 4, 0}, own));
  EXPECT_FLOAT_EQ(swapper.spin, 40.0f) << "0.5 x 4 x 20 degrees per second";
  e->Raise(Hit(0.5f, {0, 4, 0}, other));
  e->Raise(Hit(0.5f, {0, 4, 0}, {}));
  EXPECT_FLOAT_EQ(swapper.spin, 40.0f) << "other colliders and none change nothing";

  // The spin step: a turn of -(spin x step) about its forward axis, then the blend toward 0.
  ParticleEngineApi::engineDeltaTime = 0.1f;
  // Called by hand with a fixed engine time step, so the numbers below do not depend on the frame
  // clock.
  swapper.Update();
  // The turn is 40 x 0.1 = 4 degrees backwards, read as 360 - 4 = 356.
  EXPECT_NEAR(cube.transform().eulerAngles().z, 356.0f, 1e-3f);
  // The blend toward 0 uses the step as its fraction: 40 x (1 - 0.1) = 36.
  EXPECT_FLOAT_EQ(swapper.spin, 36.0f);

  // Without a collider of its own, every event that names no collider counts (the engine's
  // equality of two missing objects).
  auto& bare = Attach<EventMaterialSwapper>(world.Create("Bare"), s);
  e->Raise(Hit(1.0f, {0, 1, 0}, {}));
  EXPECT_FLOAT_EQ(bare.spin, 20.0f);
}

TEST_F(ParticleEventExamplesTest, ClicksSwitchListeningAndTheSharedMaterials) {
  ParticleEngineSystem& s = EventSystem(ParticleEventCondition::Collision);
  engine::GameObject& cube = Cube("Swapper");
  auto& swapper = Attach<EventMaterialSwapper>(cube, s);
  // A second swapper on the same event, to show which effects of a click are shared and which are
  // not.
  auto& second = Attach<EventMaterialSwapper>(Cube("Second"), s);
  const auto renderer = cube.GetComponent<engine::Renderer>();
  const auto own = cube.GetComponent<engine::Collider>();
  const auto e = ParticleEngineApi::GetEvent(0, s);
  ASSERT_TRUE(EventMaterialSwapper::listeningMaterial);
  EXPECT_EQ(EventMaterialSwapper::listeningMaterial->color(), engine::Color::white);
  EXPECT_EQ(EventMaterialSwapper::idleMaterial->color(), engine::Color::black);
  EXPECT_EQ(second.GetComponent<engine::Renderer>()->sharedMaterial(),
            EventMaterialSwapper::listeningMaterial)
      << "one pair of materials for every swapper";

  // Called directly, so no mouse position or ray is needed.
  swapper.OnMouseDown();
  EXPECT_FALSE(swapper.listening);
  EXPECT_EQ(renderer->sharedMaterial(), EventMaterialSwapper::idleMaterial);
  // The hit is on the swapper's own collider and would give 40 if it were listening, so a spin of
  // 0 comes from the switch alone.
  e->Raise(Hit(0.5f, {0, 4, 0}, own));
  EXPECT_EQ(swapper.spin, 0.0f) << "not listening";

  swapper.OnMouseDown();
  EXPECT_TRUE(swapper.listening);
  EXPECT_EQ(renderer->sharedMaterial(), EventMaterialSwapper::listeningMaterial);
  e->Raise(Hit(0.5f, {0, 4, 0}, own));
  EXPECT_FLOAT_EQ(swapper.spin, 40.0f) << "subscribed once, not twice";
  // One entry for each of the two swappers. Switching off and on again must not leave an extra
  // handler, which would make it three.
  EXPECT_EQ(e->handlers->chain()->size(), 2u);
}

TEST_F(ParticleEventExamplesTest, AScriptWithoutAnEventNeverListens) {
  // Made without EventSystem, so there is no event to find. The script logs an error and goes on
  // unsubscribed, and Attach still returns normally.
  ParticleEngineSystem& s = MakeSystem(10, 5.0f);
  auto& listener = Attach<ParticleEventListener>(world.Create("Listener"), s);
  EXPECT_FALSE(listener.subscribed());
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "no event"));
}

// Passes on four workers call the handlers; the listener ends lives from inside the pass, and a
// listener destroyed between frames is never called again.
class ParticleEventExamplesOnWorkersTest : public ParticleEventExamplesTest {
 protected:
  // Four workers in place of the default 0 used by the tests above.
  ParticleEventExamplesOnWorkersTest() : ParticleEventExamplesTest(4) {}
};

TEST_F(ParticleEventExamplesOnWorkersTest, TimerEventsRemoveParticlesFromInsideThePass) {
  ParticleEngineSystem& s = MakeSystem(200, 5.0f);
  auto e = ParticleEngineApi::CreateEvent(s);
  e->condition = ParticleEventCondition::Time;
  e->action = ParticleEventAction::CallHandlers;
  e->interval = 0.25f;
  // Atomic because the handler runs on several worker threads at once.
  std::atomic<int> deliveries{0};
  e->add_Handler([&](const EventParticle&) { ++deliveries; });
  auto& listener = Attach<ParticleEventListener>(world.Create("Listener"), s);
  // Wide enough to take in particles up to 100 units away, so removals happen during the passes.
  listener.radius = 100.0f;
  // Long enough for two intervals of 0.25 s, so the 200 particles can deliver at least 200 events
  // between them.
  world.RunFor(0.6);
  // The arrays and marks are read on the main thread, which must wait until the workers are done
  // with them.
  s.WaitIdle();
  EXPECT_GE(deliveries.load(), 200);
  int marked = 0;
  for (auto m : s.particleArrays.marked) marked += m;
  EXPECT_GT(marked, 0);

  engine::Object::Destroy(engine::Ref<engine::Object>(&listener.gameObject()));
  // Read while no pass is running, so any later growth comes from the frames stepped after the
  // listener's destruction.
  const int before = deliveries;
  world.RunFor(1.0);
  s.WaitIdle();
  EXPECT_GT(deliveries.load(), before) << "the event goes on without the listener";
  // The entry left is the counting handler; the listener took its own away when it was destroyed.
  EXPECT_EQ(e->handlers->chain()->size(), 1u);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace effects
