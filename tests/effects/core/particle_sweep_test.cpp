// The pass's steady sweep leaves every array, record and generator bit for bit as the step of one
// particle after another does, and posts the same emissions: the same system, from the same
// state, run through many passes once as it is and once with the sweep kept out (by a sink that
// delivers no event, or by events taken to call handlers).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "effects/events/particle_event.h"
#include "effects/manipulators/particle_manipulator.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Vector3;
using testing::ParticleFixture;

// What a pass changes.
struct State {
  explicit State(const ParticleEngineSystem& s)
      : arrays(s.particleArrays),
        records(s.particles),
        random(s.orderingRandom),
        finished(s.emissionFinished),
        firstFinished(s.firstFinishedIndex),
        posts(s.postCounter) {}
  void Restore(ParticleEngineSystem& s) const {
    s.particleArrays = arrays;
    s.particles = records;
    s.orderingRandom = random;
    s.emissionFinished = finished;
    s.firstFinishedIndex = firstFinished;
    s.postCounter = posts;
  }
  ParticleArrays arrays;
  std::vector<Particle> records;
  engine::SystemRandom random;
  bool finished;
  int firstFinished;
  std::uint64_t posts;
  std::vector<EmitRequest> posted;  // what the pass posted into its events' target
};

// What `s`'s events posted into their target since the last call.
std::vector<EmitRequest> Posted(const ParticleEngineSystem& s) {
  if (s.events.empty()) return {};
  return s.events.front()->targetSystem->inbox.TakeAll(1'000'000).requests;
}

// A manipulator of `kind` at `at`, a sphere of radius `size` (strength 2).
ParticleManipulator Manipulator(ManipulatorKind kind, Vector3 at, float size) {
  ParticleManipulator m;
  m.kind = kind;
  m.strength = 2;
  m.size = size;
  m.transformSnapshot.hasTransform = true;
  m.transformSnapshot.position = at;
  m.transformSnapshot.localPosition = at + Vector3(0.5f, 0, 0);
  m.transformSnapshot.up = Vector3::up;
  return m;
}

// The pass's manipulators: each kind that reaches only inside its shape, in each shape, one over
// the birth places, one with a lifetime filter, and those that apply to nothing (a colour effect
// switched off, one of no kind).
std::vector<ParticleManipulator> VelocityManipulators(ManipulatorShape vortexShape = ManipulatorShape::Box) {
  std::vector<ParticleManipulator> list;
  list.push_back(Manipulator(ManipulatorKind::Attraction, {0, 1.5f, 0}, 0.8f));
  list.push_back(Manipulator(ManipulatorKind::Repulsion, {0, 0.1f, 0}, 0.4f));  // where they are born
  ParticleManipulator vortex = Manipulator(ManipulatorKind::Vortex, {0.4f, 2.5f, 0}, 0);
  vortex.shape = vortexShape;
  vortex.size = 0.6f;
  vortex.bounds = engine::Bounds(Vector3::zero, {1.0f, 0.6f, 1.0f});
  list.push_back(vortex);
  ParticleManipulator outside = Manipulator(ManipulatorKind::Repulsion, {0, 1, 0}, 2.5f);
  outside.inverse = true;  // reaches what is beyond 2.5
  list.push_back(outside);
  ParticleManipulator young = Manipulator(ManipulatorKind::SteadyAttraction, {0, 0.5f, 0}, 1.0f);
  young.lifetimeFilter = true;
  young.lifetimeMin = 0.1f;
  young.lifetimeMax = 0.6f;
  list.push_back(young);
  ParticleManipulator off = Manipulator(ManipulatorKind::SingleEffect, {0, 1, 0}, 10);
  off.mainEffect.kind = ManipulatorEffectKind::Color;
  off.enabled = false;
  list.push_back(off);
  list.push_back(Manipulator(ManipulatorKind::None, {0, 1, 0}, 10));
  return list;
}

// Each velocity kind as a sphere through the fountain, so that each four particles the sweep
// steers at once holds some inside and some outside: plain and inverse, with and without a
// falloff, the lifetime filter taking some of a four and not the others, a vortex about a tilted
// axis (each component of the cross product its own).
std::vector<ParticleManipulator> EachVelocityKind() {
  std::vector<ParticleManipulator> list;
  ParticleManipulator pull = Manipulator(ManipulatorKind::Attraction, {0.2f, 1.2f, -0.1f}, 0.9f);
  pull.falloff = 0.7f;
  list.push_back(pull);
  ParticleManipulator steady = Manipulator(ManipulatorKind::SteadyAttraction, {-0.3f, 2.0f, 0.2f}, 1.1f);
  steady.lifetimeFilter = true;
  steady.lifetimeMin = 0.3f;
  steady.lifetimeMax = 0.45f;
  steady.smoothing = 3.0f;
  list.push_back(steady);
  ParticleManipulator push = Manipulator(ManipulatorKind::Repulsion, {0.1f, 0.8f, 0.3f}, 0.7f);
  push.falloff = 0;  // the fixed divisor
  list.push_back(push);
  ParticleManipulator beyond = Manipulator(ManipulatorKind::Repulsion, {0, 2.2f, 0}, 1.6f);
  beyond.inverse = true;
  beyond.strength = 0.5f;
  list.push_back(beyond);
  ParticleManipulator vortex = Manipulator(ManipulatorKind::Vortex, {0.3f, 1.8f, -0.2f}, 1.0f);
  vortex.transformSnapshot.up = Vector3(0.3f, 0.9f, -0.3f).normalized();
  vortex.smoothing = 0.5f;
  list.push_back(vortex);
  ParticleManipulator around = Manipulator(ManipulatorKind::Vortex, {0, 1.0f, 0}, 0.5f);
  around.inverse = true;
  around.lifetimeFilter = true;
  around.lifetimeMin = 0.5f;
  around.lifetimeMax = 0.9f;
  around.strength = -1.5f;
  list.push_back(around);
  ParticleManipulator close = Manipulator(ManipulatorKind::Attraction, {0, 3.0f, 0}, 1.2f);
  close.inverse = true;
  close.strength = 0.25f;
  list.push_back(close);
  return list;
}

void Manipulate(CalculationWorkItem& item, std::vector<ParticleManipulator> list) {
  item.manipulators = std::make_shared<const std::vector<ParticleManipulator>>(std::move(list));
}

template <class T>
void ExpectSameBits(const std::vector<T>& got, const std::vector<T>& want, const char* name) {
  ASSERT_EQ(got.size(), want.size()) << name;
  for (std::size_t i = 0; i < got.size(); ++i)
    ASSERT_EQ(std::memcmp(&got[i], &want[i], sizeof(T)), 0) << name << " of particle " << i;
}

struct SweepCase {
  std::string name;
  std::function<void(ParticleEngineSystem&)> set;                                 // settings, once
  std::function<void(CalculationWorkItem&, int pass)> place = [](auto&, int) {};  // each pass
  int particles = 700;  // the last block a multiple of four
  friend void PrintTo(const SweepCase& c, std::ostream* out) { *out << c.name; }
};

class ParticleSweepTest : public ParticleFixture, public ::testing::WithParamInterface<SweepCase> {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;

  // A fountain of `particles`, run for a while so that every phase of life is in it.
  ParticleEngineSystem& Fountain(int particles) {
    ParticleEngineSystem& s = MakeSystem(particles, 1.5f);
    s.gravity = {0, 9.81f, 0};
    s.applyInitialVelocity = true;
    s.initialVelocityMin = {-1, 6, -1};
    s.initialVelocityMax = {1, 8, 1};
    s.applySourceScatter = true;
    s.sourceScatterMin = {-0.5f, 0, -0.5f};
    s.sourceScatterMax = {0.5f, 0.2f, 0.5f};
    s.rotationSpeedMin = -90;
    s.rotationSpeedMax = 90;
    s.lifetimeColor->SetKeys({{engine::Color(0.6f, 0.8f, 1.0f), 0}, {engine::Color::white, 1}},
                             {{1, 0}, {0, 1}});
    world.StepFrames(40);
    s.WaitIdle();
    return s;
  }

  // The pass of `c` at `time`; `stepped` keeps the sweep out.
  static void Pass(ParticleEngineSystem& s, const SweepCase& c, float time, int k, bool stepped) {
    CalculationWorkItem item = PassItem(s, kStep, time);
    c.place(item, k);
    if (!s.events.empty()) {
      PrepareEvents(s, item);
      if (stepped) item.eventsOnlyPost = false;
    } else if (stepped) {
      item.sendEvent = [](ParticleEngineSystem&, int, ParticleEventCondition) {};
    }
    RunPass(item);
  }

  static void ExpectSame(const ParticleEngineSystem& s, const State& want) {
#define EXPECT_SAME_ARRAY(type, name) ExpectSameBits(s.particleArrays.name, want.arrays.name, #name);
    EFFECTS_PARTICLE_ARRAYS(EXPECT_SAME_ARRAY)
#undef EXPECT_SAME_ARRAY
    ExpectSameBits(s.particles, want.records, "record");
    EXPECT_EQ(s.emissionFinished, want.finished);
    EXPECT_EQ(s.firstFinishedIndex, want.firstFinished);
    engine::SystemRandom mine = s.orderingRandom, theirs = want.random;
    EXPECT_EQ(mine.NextDouble(), theirs.NextDouble());
    const std::vector<EmitRequest> posted = Posted(s);
    ASSERT_EQ(posted.size(), want.posted.size());
    for (std::size_t k = 0; k < posted.size(); ++k) {
      const EmitRequest &got = posted[k], &sent = want.posted[k];
      EXPECT_TRUE(got.position == sent.position && got.velocity == sent.velocity && got.color == sent.color &&
                  got.sender == sent.sender && got.sequence == sent.sequence)
          << "post " << k;
    }
  }
};

// Each of 150 passes runs twice from the same state, and the two results are compared.
TEST_P(ParticleSweepTest, LeavesEveryArrayAsTheParticleByParticleStep) {
  ParticleEngineSystem& s = Fountain(GetParam().particles);
  GetParam().set(s);
  const float start = ParticleEngineApi::engineTime;
  for (int k = 0; k < 150 && !HasFailure(); ++k) {
    SCOPED_TRACE("pass " + std::to_string(k));
    const float time = start + static_cast<float>(k) * kStep;
    const State before(s);
    Pass(s, GetParam(), time, k, true);
    State stepped(s);
    stepped.posted = Posted(s);
    before.Restore(s);
    Pass(s, GetParam(), time, k, false);
    ExpectSame(s, stepped);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ParticleSweepTest,
    ::testing::Values(
        SweepCase{"Fountain", [](ParticleEngineSystem&) {}},
        SweepCase{"LocalSpace", [](ParticleEngineSystem&) {},
                  [](CalculationWorkItem& item, int k) {
                    item.localSpace = true;
                    item.sourcePosition = {0.01f * static_cast<float>(k), 0, 0};
                  }},
        SweepCase{"MovingSource", [](ParticleEngineSystem&) {},
                  [](CalculationWorkItem& item, int k) {
                    item.sourcePosition = {0, 0.02f * static_cast<float>(k % 40), 0};
                  }},
        SweepCase{"NoFollowing", [](ParticleEngineSystem& s) { s.followSourceMotion = false; }},
        SweepCase{"LocalVelocity",
                  [](ParticleEngineSystem& s) {
                    s.applyInitialLocalVelocity = true;
                    s.initialLocalVelocityMin = {-1, 0, 0};
                    s.initialLocalVelocityMax = {1, 2, 0.5f};
                  },
                  [](CalculationWorkItem& item, int) {
                    item.sourceRotation = engine::Quaternion::Euler(20, 40, 60);
                  }},
        SweepCase{"NoSizeCurve", [](ParticleEngineSystem& s) { s.useSizeOverLifetime = false; }},
        SweepCase{"CurveInsideTheLife",
                  [](ParticleEngineSystem& s) {
                    *s.sizeOverLifetime = engine::AnimationCurve::EaseInOut(0.2f, 0.5f, 0.8f, 2);
                    s.lifetimeColor->SetKeys({{engine::Color::red, 0.1f}, {engine::Color::blue, 0.9f}},
                                             {{1, 0.3f}});
                  }},
        SweepCase{"FixedColourFadingAlpha",
                  [](ParticleEngineSystem& s) {
                    const engine::Color c(0.3f, -0.0f, 1.0f);
                    s.lifetimeColor->SetKeys({{c, 0}, {c, 1}}, {{0.9f, 0}, {0.1f, 1}});
                  }},
        SweepCase{"OneKeyAndNoKeys",
                  [](ParticleEngineSystem& s) {
                    s.lifetimeColor->SetKeys({{engine::Color::green, 0.4f}}, {});
                    s.sizeOverLifetime->set_keys({});
                  }},
        SweepCase{"LockedAndBlended",
                  [](ParticleEngineSystem& s) {
                    auto& a = s.particleArrays;
                    for (std::size_t i = 0; i < a.life.size(); i += 7) a.sizeLocked[i] = 1;
                    for (std::size_t i = 3; i < a.life.size(); i += 11) a.colorLocked[i] = 1;
                    for (std::size_t i = 5; i < a.life.size(); i += 13) {
                      a.colorBlending[i] = 1;
                      a.colorKeepsLifetimeAlpha[i] = 1;
                    }
                  }},
        SweepCase{"SpeedLimit", [](ParticleEngineSystem& s) { s.maxVelocity = 7.5f; }},
        SweepCase{"StillAndSpinning",
                  [](ParticleEngineSystem& s) {
                    s.gravity = Vector3::zero;
                    s.applyInitialVelocity = false;
                    s.inheritSourceVelocity = false;      // newborns stand at their target
                    auto& v = s.particleArrays.velocity;  // some move along one axis only
                    for (std::size_t i = 0; i < v.size(); ++i)
                      v[i] = i % 4 == 0 ? Vector3(0, 0, 0.5f)
                                        : (i % 4 == 1 ? Vector3(0.5f, 0, 0) : Vector3::zero);
                  }},
        SweepCase{"PartlyParked",
                  [](ParticleEngineSystem& s) {
                    auto& a = s.particleArrays;
                    for (std::size_t i = 0; i < a.life.size(); i += 3) a.emission[i] = a.rebirth[i] = 0;
                  }},
        SweepCase{
            "PostingEvents",
            [](ParticleEngineSystem& s) {
              ParticleEngineSystem& sparks = ParticleEngineApi::CreateSystem();
              for (const auto condition : {ParticleEventCondition::Death, ParticleEventCondition::Birth}) {
                const auto e = ParticleEngineApi::CreateEvent(s);
                e->condition = condition;
                e->action = ParticleEventAction::EmitOnTarget;
                e->targetSystem = &sparks;
                e->positionSource = 1;
                e->velocitySource = 1;
                e->colorSource = 1;
              }
            }},
        SweepCase{"VelocityManipulators", [](ParticleEngineSystem&) {},
                  [](CalculationWorkItem& item, int) { Manipulate(item, VelocityManipulators()); }},
        // The sweep leaves the particles over the limit, their velocity as it found it.
        SweepCase{"VelocityManipulatorsAndSpeedLimit", [](ParticleEngineSystem& s) { s.maxVelocity = 7.5f; },
                  [](CalculationWorkItem& item, int) { Manipulate(item, VelocityManipulators()); }},
        // Spheres only: the sweep runs them over each block at once.
        SweepCase{"SphereManipulators", [](ParticleEngineSystem&) {},
                  [](CalculationWorkItem& item, int) {
                    Manipulate(item, VelocityManipulators(ManipulatorShape::Sphere));
                  }},
        SweepCase{"SphereManipulatorsInLocalSpace", [](ParticleEngineSystem& s) { s.maxVelocity = 7.5f; },
                  [](CalculationWorkItem& item, int) {
                    item.localSpace = true;
                    Manipulate(item, VelocityManipulators(ManipulatorShape::Sphere));
                  }},
        SweepCase{"VelocityManipulatorsInLocalSpace", [](ParticleEngineSystem&) {},
                  [](CalculationWorkItem& item, int) {
                    item.localSpace = true;
                    Manipulate(item, VelocityManipulators());
                  }},
        // Each kind over fours that mix particles inside and outside, and the last block's few
        // (703 = 2 x 256 + 47 x 4 + 3) one by one; with the speed limit, some of a four left.
        SweepCase{"EachVelocityKindInMixedFours", [](ParticleEngineSystem&) {},
                  [](CalculationWorkItem& item, int) { Manipulate(item, EachVelocityKind()); }, 703},
        SweepCase{"EachVelocityKindInLocalSpaceWithSpeedLimit",
                  [](ParticleEngineSystem& s) { s.maxVelocity = 7.5f; },
                  [](CalculationWorkItem& item, int) {
                    item.localSpace = true;
                    Manipulate(item, EachVelocityKind());
                  },
                  701},
        // An effect reaches outside its shape too: here the particles it has taken are pulled on
        // toward their target after they leave.
        SweepCase{"TargetEffectManipulator", [](ParticleEngineSystem&) {},
                  [](CalculationWorkItem& item, int k) {
                    std::vector<ParticleManipulator> list = VelocityManipulators();
                    ParticleManipulator pull =
                        Manipulator(ManipulatorKind::SingleEffect, {0, 2, 0}, k % 20 < 10 ? 1.5f : 0.0f);
                    pull.mainEffect.kind = ManipulatorEffectKind::TransformTargets;
                    pull.mainEffect.transition = EffectTransition::Lerp;
                    pull.mainEffect.releaseOnExit = false;
                    TransformSnapshot target;
                    target.hasTransform = true;
                    target.position = {1, 3, 0};
                    target.localPosition = target.position;
                    pull.mainEffect.targets = {target};
                    pull.transformId = 7;
                    pull.transformSnapshot.instanceId = 7;
                    list.push_back(pull);
                    Manipulate(item, list);
                  }},
        SweepCase{"NotLooping",
                  [](ParticleEngineSystem& s) {
                    s.loop = false;
                    s.emitStartTime = 0;
                  }}),
    [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace effects
