// Particle events: deliveries into a second system through its inbox, births that target their own
// system, the action and list rules, and the event position gizmo.
#include "effects/events/particle_event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "effects/gizmo/particle_event_gizmo.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/gizmos.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Vector3;
using testing::ParticleFixture;

class ParticleEventFixture : public ParticleFixture {
 protected:
  ParticleEngineSystem& ScriptSystem(int count) {
    ParticleEngineSystem& s = MakeSystem(count, 10.0f);
    s.sourceMode = ParticleSourceMode::Script;
    return s;
  }
};

TEST_F(ParticleEventFixture, ADeathEventEmitsIntoTheTargetOncePerDeath) {
  ParticleEngineSystem& sparks = ScriptSystem(100);
  ParticleEngineSystem& source = MakeSystem(4, 0.5f);
  auto e = ParticleEngineApi::CreateEvent(source);
  e->condition = ParticleEventCondition::Death;
  e->action = ParticleEventAction::EmitAndCall;
  e->targetSystem = &sparks;
  e->positionSource = 1;
  int deaths = 0;
  int perParticle[4] = {};
  e->add_Handler([&](const EventParticle& p) {
    ++deaths;
    ++perParticle[p.index];
  });
  world.RunFor(3.0);
  source.WaitIdle();
  manager->DrainInboxes();
  EXPECT_GE(deaths, 4);
  EXPECT_EQ(sparks.scriptEmitIndex, deaths);  // one emission per death
  for (int n : perParticle) EXPECT_LE(n, 7);  // one death per life of 0.5 s, not one per pass
  ASSERT_EQ(sparks.eventSenders.size(), 1u);
  EXPECT_EQ(sparks.eventSenders[0].Get(), &source);
}

TEST_F(ParticleEventFixture, ASelfTargetingBirthEventMovesOneHopPerFrame) {
  ParticleEngineSystem& s = ScriptSystem(50);
  world.StepFrames(3);
  auto e = ParticleEngineApi::CreateEvent(s);
  e->condition = ParticleEventCondition::Birth;
  e->targetSystem = &s;
  world.Step();  // the event is prepared with its target
  ParticleEngineApi::Emit(s, Vector3::zero, Vector3::up, engine::Color::white);
  EXPECT_EQ(s.scriptEmitIndex, 1);
  for (int frame = 1; frame <= 10; ++frame) {
    world.Step();
    s.WaitIdle();
    EXPECT_EQ(s.scriptEmitIndex, 1 + frame);
  }
}

// Two Birth events emitting into their own system double its births each frame until a frame
// carries out as many requests as the pool holds; from then on the births stay flat and each frame
// drops the rest with one warning.
TEST_F(ParticleEventFixture, SelfTargetingBirthEventsStayWithinThePoolEachFrame) {
  constexpr int kPool = 100;
  ParticleEngineSystem& s = ScriptSystem(kPool);
  world.StepFrames(3);
  std::atomic<int> births{0};
  for (int k = 0; k < 2; ++k) {
    auto e = ParticleEngineApi::CreateEvent(s);
    e->condition = ParticleEventCondition::Birth;
    e->action = ParticleEventAction::EmitAndCall;
    e->targetSystem = &s;
    if (k == 0) e->add_Handler([&](const EventParticle&) { ++births; });  // once a birth
  }
  world.Step();  // the events are prepared with their target
  ParticleEngineApi::Emit(s, Vector3::zero, Vector3::up, engine::Color::white);
  std::vector<int> perFrame;
  for (int frame = 0; frame < 30; ++frame) {
    births = 0;
    world.Step();
    s.WaitIdle();
    perFrame.push_back(births);
    ASSERT_LE(births, kPool) << "frame " << frame;  // before a doubling chain runs away
  }
  std::vector<int> expected = {2, 4, 8, 16, 32, 64};
  expected.resize(perFrame.size(), kPool);
  EXPECT_EQ(perFrame, expected);
  const std::vector<std::string> warnings = world.log().Messages(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), perFrame.size() - 6);  // one a frame, from the frame that had 128
  EXPECT_NE(warnings.front().find(": 28 emission requests dropped this frame"), std::string::npos)
      << warnings.front();
  EXPECT_NE(warnings.back().find(": 100 emission requests dropped this frame"), std::string::npos)
      << warnings.back();
}

TEST_F(ParticleEventFixture, ActionsTargetsAndRemoval) {
  ParticleEngineSystem& s = ScriptSystem(10);
  ParticleEngineSystem& target = ScriptSystem(10);
  world.StepFrames(3);
  auto quiet = ParticleEngineApi::CreateEvent(s);  // handlers without a handler: nothing
  quiet->action = ParticleEventAction::CallHandlers;
  auto both = ParticleEngineApi::CreateEvent(s);
  both->action = ParticleEventAction::EmitAndCall;
  both->targetSystem = &target;
  int calls = 0;
  both->add_Handler([&](const EventParticle& p) {
    ++calls;
    EXPECT_EQ(p.index, 0);
  });
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&target.gameObject()));
  world.Step();
  ParticleEngineApi::Emit(s, Vector3::zero, Vector3::up, engine::Color::white);
  world.Step();
  EXPECT_EQ(calls, 1);  // the handler ran, and nothing was emitted anywhere
  auto third = ParticleEngineApi::CreateEvent(s);
  ParticleEngineApi::RemoveEvent(5, s);  // 5 of 3: the third
  ASSERT_EQ(s.events.size(), 2u);
  EXPECT_EQ(ParticleEngineApi::GetEvent(7, s), both);  // 7 of 2: index 1
  EXPECT_THROW(ParticleEngineApi::RemoveEvent(-1, s), engine::IndexOutOfRangeError);
}

TEST_F(ParticleEventFixture, ATimeEventFiresWhenItsIntervalIsReached) {
  ParticleEngineSystem& s = MakeSystem(3, 5.0f);
  auto e = ParticleEngineApi::CreateEvent(s);
  e->condition = ParticleEventCondition::Time;
  e->action = ParticleEventAction::CallHandlers;
  e->interval = 0.5f;
  std::atomic<int> calls{0};
  e->add_Handler([&](const EventParticle&) { ++calls; });
  int fired = 0;
  for (int frame = 0; frame < 31; ++frame) {
    const int before = calls;
    world.Step();
    s.WaitIdle();
    if (calls != before) {
      ++fired;
      EXPECT_EQ(calls - before, 3);  // every particle of that pass
      EXPECT_EQ(e->timer, 0.0f);
    }
  }
  EXPECT_EQ(fired, 1);
}

TEST_F(ParticleEventFixture, TheGizmoMarksTheLastEventPosition) {
  ParticleEngineSystem& s = ScriptSystem(10);
  world.StepFrames(3);
  auto e = ParticleEngineApi::CreateEvent(s);
  e->action = ParticleEventAction::CallHandlers;
  auto& gizmo = world.Create("Gizmo").AddComponent<ParticleEventGizmo>();
  gizmo.particleSystem = &s;
  world.StepFrames(2);
  engine::Gizmos::Clear();
  gizmo.OnDrawGizmos();
  ASSERT_EQ(engine::Gizmos::recorded().size(), 1u);
  EXPECT_EQ(engine::Gizmos::recorded()[0].center, Vector3::zero);
  EXPECT_EQ(engine::Gizmos::recorded()[0].radius, 1.0f);
  ParticleEngineApi::Emit(s, {1, 2, 3}, Vector3::zero, engine::Color::white);
  ParticleEngineApi::Emit(s, {4, 5, 6}, Vector3::zero, engine::Color::white);
  gizmo.OnDrawGizmos();
  EXPECT_EQ(engine::Gizmos::recorded().back().center, Vector3(4, 5, 6));
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&gizmo.gameObject()));
  ParticleEngineApi::Emit(s, {7, 8, 9}, Vector3::zero, engine::Color::white);  // no handler left to call
  engine::Gizmos::Clear();
}

TEST_F(ParticleEventFixture, AGizmoOnASystemWithoutEventsFailsToStartAndDrawsAtTheOrigin) {
  ParticleEngineSystem& s = ScriptSystem(10);
  auto& gizmo = world.Create("Gizmo").AddComponent<ParticleEventGizmo>();
  gizmo.particleSystem = &s;
  world.Step();
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "MissingReferenceError"));
  EXPECT_EQ(gizmo.lastEventPosition(), Vector3::zero);
}

// The short forms of the delivery hand the handlers the references they were given, and the
// particle's current velocity or the given vector (which a collision threshold is measured on).
TEST_F(ParticleEventFixture, TheShortDeliveryFormsPassTheirReferencesAndVector) {
  ParticleEngineSystem& s = ScriptSystem(4);
  auto e = ParticleEngineApi::CreateEvent(s);
  e->condition = ParticleEventCondition::Collision;
  e->action = ParticleEventAction::CallHandlers;
  e->collisionThreshold = 4.0f;  // a squared speed
  std::vector<EventParticle> seen;
  e->add_Handler([&](const EventParticle& p) { seen.push_back(p); });
  e->PrepareFrame();
  engine::GameObject& wall = world.Create("Wall");
  auto& box = wall.AddComponent<engine::BoxCollider>();
  auto& flat = wall.AddComponent<engine::BoxCollider2D>();
  s.WaitIdle();
  s.particleArrays.velocity[1] = {3, 0, 0};
  SendParticleEvent(s, ParticleEventCondition::Collision, 1, Vector3(1, 0, 0));  // below the threshold
  SendParticleEvent(s, ParticleEventCondition::Collision, 1, Vector3(0, 3, 0));
  SendParticleEvent(s, ParticleEventCondition::Collision, 1,
                    engine::Ref<engine::Transform>(&wall.transform()));
  SendParticleEvent(s, ParticleEventCondition::Collision, 1, &wall.transform(),
                    engine::Ref<engine::Collider>(&box));
  SendParticleEvent(s, ParticleEventCondition::Collision, 1, &wall.transform(),
                    engine::Ref<engine::Collider2D>(&flat));
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FALSE(seen[0].transform);
  EXPECT_EQ(seen[1].transform.Get(), &wall.transform());
  EXPECT_EQ(seen[2].collider.Get(), &box);
  EXPECT_FALSE(seen[2].collider2D);
  EXPECT_EQ(seen[3].collider2D.Get(), &flat);
  EXPECT_FALSE(seen[3].collider);
  for (const EventParticle& p : seen) EXPECT_EQ(p.index, 1);
}

// A lifetime ordering starts each particle in a phase of its cycle, waiting at the parking place;
// only a particle that was born and lived raises a Death when it expires, where it lived. The
// source stands still and nothing moves the particles, so a Death away from it is one of a
// particle that never lived.
class NeverLivedFixture : public ParticleFixture, public ::testing::WithParamInterface<LifetimeOrdering> {};

TEST_P(NeverLivedFixture, OnlyParticlesThatLivedDie) {
  constexpr float kLifetime = 0.5f;
  const Vector3 source(2, 0, 0);
  ParticleEngineSystem& s = ParticleEngineApi::CreateSystem();
  s.systemTransform->set_position(source);
  s.particleSystem->main.simulationSpace = engine::ParticleSimulationSpace::World;
  s.particleCount = 40;
  s.lifetime = kLifetime;
  s.lifetimeOrdering = GetParam();
  s.inheritSourceVelocity = false;
  auto e = ParticleEngineApi::CreateEvent(s);
  e->condition = ParticleEventCondition::Death;
  e->action = ParticleEventAction::CallHandlers;
  std::vector<EventParticle> deaths;
  e->add_Handler([&](const EventParticle& p) { deaths.push_back(p); });
  world.RunFor(4.0 * static_cast<double>(kLifetime));
  s.WaitIdle();
  ASSERT_GE(deaths.size(), 40u);  // every particle lived at least one life
  std::vector<int> perParticle(40, 0);
  for (const EventParticle& p : deaths) {
    EXPECT_LT(Vector3::Distance(p.position, source), 1e-4f) << "particle " << p.index;
    EXPECT_GE(p.life, kLifetime);
    ++perParticle[static_cast<std::size_t>(p.index)];
  }
  for (int n : perParticle) EXPECT_LE(n, 4);  // one Death per life of 0.5 s in 2 s
}

INSTANTIATE_TEST_SUITE_P(Orderings, NeverLivedFixture,
                         ::testing::Values(LifetimeOrdering::Random, LifetimeOrdering::Burst,
                                           LifetimeOrdering::Shuffled),
                         [](const auto& p) {
                           switch (p.param) {
                             case LifetimeOrdering::Random: return "Random";
                             case LifetimeOrdering::Burst: return "Burst";
                             default: return "Shuffled";
                           }
                         });

}  // namespace
}  // namespace effects
