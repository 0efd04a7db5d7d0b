// Manipulators on one particle: the seven manipulator kinds and the fourteen effect kinds on a
// fixed fixture, the gate, the skipped velocity effects, targets and the colour return; and a
// layer-masked global manipulator under parallel passes.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/manipulators/manipulator_apply.h"
#include "effects/manipulators/manipulator_preparation.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;
using EK = ManipulatorEffectKind;

// Applies manipulators to hand-sized particle arrays, with no system involved, and checks what
// ApplyManipulator writes to velocity, position, colour, size, life and the marks beside them.
// Tests adjust the fields of a OneParticle and then call its Apply, which works with whatever the
// arrays hold at that moment. Results therefore carry over between calls on one object, and cases
// that must be independent build a new one. The last test runs two complete systems instead and
// waits for each to be idle before reading its arrays.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Particles at the origin, a manipulator at (2, 0, 0) of strength 1 and falloff 1 (so t = 2),
// a sphere of size 3, step 0.1, smoothing 1: the standard factor f is 0.05.
struct OneParticle {
  // Given both to the manipulator and to its snapshot; colour effects store it in colorOwner,
  // where the tests look for it.
  static constexpr int kId = 5;
  // The factor follows as strength x step / t = 1 x 0.1 / 2 = 0.05, and it grows in proportion to
  // the strength.
  static constexpr float kStep = 0.1f;
  ParticleArrays arrays;
  // Three entries, to match the arrays; most tests use only index 0, and the shared-target test
  // uses all three.
  std::vector<Particle> records = std::vector<Particle>(3);
  ParticleSettings settings;
  ParticleManipulator m;
  // The manipulator's position, handed to Apply directly rather than through the snapshot.
  Vector3 B{2, 0, 0};

  OneParticle() {
// The list macro expands this once for each array it names, so each gets three default elements,
// and an array added to that list is sized here without further change.
#define EFFECTS_SIZE_ARRAY(type, name) arrays.name.assign(3, type{});
    EFFECTS_PARTICLE_ARRAYS(EFFECTS_SIZE_ARRAY)
#undef EFFECTS_SIZE_ARRAY
    settings.lifetime = 2.0f;
    settings.lifetimeColor = std::make_shared<engine::Gradient>();
    // A constant blue at full alpha; this is the colour a particle blends back to when it leaves
    // the manipulator.
    settings.lifetimeColor->SetKeys({{Color::blue, 0}}, {{1, 0}});
    m.strength = 1;
    m.size = 3;
    m.transformId = kId;
    // Without this flag the manipulator is skipped altogether, as the gate test shows.
    m.transformSnapshot.hasTransform = true;
    m.transformSnapshot.instanceId = kId;
    m.transformSnapshot.up = Vector3::up;
  }
  // Made again for each call; what is written through it ends up in arrays, where the tests read
  // it.
  ParticleLanes lanes() { return ParticleLanes(arrays); }
  // Works out t as the caller has to, distance over falloff, which is 2 / 1 for the default A. The
  // position comes from A, not from arrays.position, so a particle moved by one call does not
  // start the next from its new place.
  void Apply(int i = 0, Vector3 A = Vector3::zero) {
    const ParticleLanes a = lanes();
    const float t = Vector3::Distance(A, B) / m.falloff;
    ApplyManipulator({a, records.data(), settings}, m, i, false, kStep, arrays.life[0], A, B, t);
  }
  // Turns the manipulator into a single effect and returns that effect, so that a test can go on
  // filling its fields. The reference points into m and lives as long as this object.
  ManipulatorEffect& Effect(EK kind, EffectTransition transition = EffectTransition::Set) {
    m.kind = ManipulatorKind::SingleEffect;
    m.mainEffect.kind = kind;
    m.mainEffect.transition = transition;
    return m.mainEffect;
  }
  // Fills the vertex source that matches e.kind, so the kind must be set first; any kind but
  // MeshTargets gets the skinned source. The one vertex at (5, 0, 0) has a matching order of one
  // index, and the identity matrix leaves it where it is.
  void WithVertices(ManipulatorEffect& e) {
    VertexTargetSource& source = e.kind == EK::MeshTargets ? e.meshTarget : e.skinnedMeshTarget;
    source.initialized = true;
    source.vertices = std::make_shared<std::vector<Vector3>>(std::vector<Vector3>{{5, 0, 0}});
    e.targetIndices = {0};
    e.hasTargetIndices = true;
    e.meshMatrix = engine::Matrix4x4::identity;
  }
};

TEST(ParticleManipulators, TheSevenKindsOnTheFixture) {
  struct Case {
    ManipulatorKind kind;
    Vector3 velocity;
  } cases[] = {
      {ManipulatorKind::None, {0, 0, 0}},
      {ManipulatorKind::Attraction, {0.05f, 0, 0}},
      {ManipulatorKind::SteadyAttraction, {0.1f, 0, 0}},
      {ManipulatorKind::Repulsion, {-0.05f, 0, 0}},
      {ManipulatorKind::SingleEffect, {0, 0, 0}},  // its effect is None
      {ManipulatorKind::EffectList, {0, 5, 0}},    // one Velocity effect
      {ManipulatorKind::Vortex, {0.05f, 0, 0.05f}},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, since velocities and marks stay in the arrays.
    OneParticle p;
    p.m.kind = c.kind;
    ManipulatorEffect velocity;
    velocity.kind = EK::Velocity;
    velocity.vector = {0, 5, 0};
    // Added for each kind, so the test also shows that only EffectList uses the list.
    p.m.effects.push_back(velocity);
    p.Apply();
    ExpectNear(p.arrays.velocity[0], c.velocity);
    // The effect kinds mark the particle even when the effect itself is None; the plain forces
    // leave the mark at 0.
    const bool effectKind = c.kind == ManipulatorKind::SingleEffect || c.kind == ManipulatorKind::EffectList;
    EXPECT_EQ(p.arrays.touchedByEffect[0], effectKind ? 1 : 0) << static_cast<int>(c.kind);
  }
}

TEST(ParticleManipulators, TheFourteenEffectKindsOnTheFixture) {
  struct Case {
    EK kind;
    EffectTransition transition;
    Vector3 velocity;  // expected
    Vector3 position;  // expected
  } cases[] = {
      {EK::None, EffectTransition::Set, {1, 0, 0}, {0, 0, 0}},
      {EK::Color, EffectTransition::Set, {1, 0, 0}, {0, 0, 0}},
      {EK::Velocity, EffectTransition::Set, {0, 10, 0}, {0, 0, 0}},
      {EK::Force, EffectTransition::Set, {1, 1, 0}, {0, 0, 0}},      // + V x (r x step x s)
      {EK::Force, EffectTransition::Lerp, {1, 0.5f, 0}, {0, 0, 0}},  // + V x f, never (2 - f) v + f V
      {EK::Size, EffectTransition::Set, {1, 0, 0}, {0, 0, 0}},
      {EK::TransformTargets, EffectTransition::Set, {1, 0, 0}, {0, 0, 9}},
      {EK::Lifetime, EffectTransition::Set, {1, 0, 0}, {0, 0, 0}},
      {EK::Attraction, EffectTransition::Set, {1, 0, 0}, {0, 0, 0}},
      {EK::SteadyAttraction, EffectTransition::Set, {1, 0, 0}, {0, 0, 0}},
      {EK::Repulsion, EffectTransition::Set, {0.9f, 0, 0}, {0, 0, 0}},
      {EK::GradientColor, EffectTransition::Set, {1, 0, 0}, {0, 0, 0}},
      {EK::Vortex, EffectTransition::Set, {1, 0, 0.05f}, {0, 0, 0}},
      {EK::MeshTargets, EffectTransition::Set, {0, 0, 0}, {5, 0, 0}},
      {EK::SkinnedMeshTargets, EffectTransition::Set, {0, 0, 0}, {5, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    OneParticle p;
    // The particle starts with a velocity along x, so (1, 0, 0) in the table means the velocity
    // was left alone or came out the same, while (0, 0, 0) for the vertex targets means it was
    // cleared.
    p.arrays.velocity[0] = {1, 0, 0};
    p.arrays.appliedSize[0] = 0.2f;
    p.arrays.life[0] = 0.5f;
    ManipulatorEffect& e = p.Effect(c.kind, c.transition);
    // For Force, Set adds 10 x 0.1 = 1 to y and Lerp adds 10 x 0.05 = 0.5, and x keeps its 1 in
    // both cases.
    e.vector = {0, 10, 0};
    e.color = Color::red;
    // Keeps the alpha of the lifetime colour out of the colours compared below.
    e.keepLifetimeAlpha = false;
    e.gradient = std::make_shared<engine::Gradient>();
    e.gradient->SetKeys({{Color::green, 0}}, {{1, 0}});
    TransformSnapshot target;
    target.hasTransform = true;
    target.position = {0, 0, 9};
    e.targets.push_back(target);
    // Only the vertex kinds need a source and an order; without them they would be skipped.
    if (c.kind == EK::MeshTargets || c.kind == EK::SkinnedMeshTargets) p.WithVertices(e);
    p.Apply();
    ExpectNear(p.arrays.velocity[0], c.velocity);
    ExpectNear(p.arrays.position[0], c.position);
    EXPECT_EQ(p.arrays.touchedByEffect[0], 1);
    if (c.kind == EK::Color) {
      EXPECT_EQ(p.records[0].startColor, Color32(255, 0, 0, 255));
    }
    if (c.kind == EK::GradientColor) {
      EXPECT_EQ(p.records[0].startColor, Color32(0, 255, 0, 255));
    }
    if (c.kind == EK::Color || c.kind == EK::GradientColor) {
      EXPECT_EQ(p.arrays.colorOwner[0], OneParticle::kId);
    }
    // Size goes from 0.2 to the effect's default value of 1 and is locked.
    if (c.kind == EK::Size) {
      EXPECT_TRUE(p.arrays.appliedSize[0] == 1.0f && p.arrays.sizeLocked[0]);
    }
    // Life jumps from 0.5 to the 2.0 set as the lifetime in settings, and the particle is marked.
    if (c.kind == EK::Lifetime) {
      EXPECT_TRUE(p.arrays.life[0] == 2.0f && p.arrays.marked[0]);
    }
  }
}

TEST(ParticleManipulators, TheGateLeavesEverythingAlone) {
  // Each pass breaks a single condition, so each of the four is enough by itself to stop an effect
  // that would otherwise set the velocity to (0, 10, 0). The touched mark must stay 0 as well.
  for (int which = 0; which < 4; ++which) {
    OneParticle p;
    p.Effect(EK::Velocity).vector = {0, 10, 0};
    if (which == 0) p.m.strength = 0;
    if (which == 1) p.m.enabled = false;
    if (which == 2) p.m.transformSnapshot.hasTransform = false;
    if (which == 3) p.m.affectsSystem = false;
    p.Apply();
    EXPECT_EQ(p.arrays.velocity[0], Vector3::zero) << which;
    EXPECT_EQ(p.arrays.touchedByEffect[0], 0) << which;
  }
}

TEST(ParticleManipulators, SkippedVelocityEffectsStillMarkTheParticle) {
  for (ManipulatorKind kind : {ManipulatorKind::Attraction, ManipulatorKind::SteadyAttraction,
                               ManipulatorKind::Repulsion, ManipulatorKind::Vortex}) {
    OneParticle p;
    p.settings.skipVelocityEffects = true;
    p.m.kind = kind;
    p.Apply();
    EXPECT_EQ(p.arrays.velocity[0], Vector3::zero);
  }
  for (EK kind : {EK::Attraction, EK::SteadyAttraction, EK::Repulsion, EK::Vortex, EK::MeshTargets,
                  EK::SkinnedMeshTargets}) {
    OneParticle p;
    p.settings.skipVelocityEffects = true;
    // The vertices are supplied so that the mesh kinds could move the particle to (5, 0, 0); that
    // it stays at the origin is then due to the setting and not to a missing target.
    p.WithVertices(p.Effect(kind));
    p.Apply();
    EXPECT_EQ(p.arrays.velocity[0], Vector3::zero) << static_cast<int>(kind);
    EXPECT_EQ(p.arrays.position[0], Vector3::zero) << static_cast<int>(kind);
    EXPECT_EQ(p.arrays.touchedByEffect[0], 1) << static_cast<int>(kind);
  }
  OneParticle p;  // the others still apply
  p.settings.skipVelocityEffects = true;
  p.Effect(EK::Velocity).vector = {0, 3, 0};
  p.Apply();
  EXPECT_EQ(p.arrays.velocity[0], Vector3(0, 3, 0));
}

TEST(ParticleManipulators, ShapesAndLifetimeFilter) {
  ParticleManipulator m;
  m.size = 2;
  // The edge belongs to both sides: at distance 2 with size 2 the point counts as inside for the
  // normal and for the inverse sphere, while distance 1 is outside the inverse one.
  EXPECT_TRUE(m.Contains({2, 0, 0}, Vector3::zero));
  m.inverse = true;
  EXPECT_TRUE(m.Contains({2, 0, 0}, Vector3::zero));
  EXPECT_FALSE(m.Contains({1, 0, 0}, Vector3::zero));
  m.inverse = false;
  m.shape = static_cast<ManipulatorShape>(7);  // any value but Box is a sphere
  EXPECT_TRUE(m.Contains({0, 2, 0}, Vector3::zero));
  m.shape = ManipulatorShape::Box;
  // Bounds takes the full size, so the box reaches 1 from its centre on each axis: the corner (1,
  // 1, 1) is still inside and 1.2 is not.
  m.bounds = engine::Bounds(Vector3::zero, {2, 2, 2});
  EXPECT_TRUE(m.Contains({1, 1, 1}, Vector3::zero));
  EXPECT_FALSE(m.Contains({1.2f, 0, 0}, Vector3::zero));
  // Both ends of the range are included: 1.0 and 2.0 pass, 0.5 and 2.5 do not.
  m.lifetimeFilter = true;
  m.lifetimeMin = 1;
  m.lifetimeMax = 2;
  EXPECT_FALSE(m.InLifetimeRange(0.5f));
  EXPECT_TRUE(m.InLifetimeRange(1.0f));
  EXPECT_TRUE(m.InLifetimeRange(2.0f));
  EXPECT_FALSE(m.InLifetimeRange(2.5f));
}

TEST(ParticleManipulators, SizeMovesTowardsByAtMostTheFactor) {
  // The factor is the largest change allowed: 0.2 + 0.5 gives 0.7, while 0.2 + 2 would overshoot
  // and stops at the value 1.0.
  for (auto [strength, expected] : {std::pair{10.0f, 0.7f}, std::pair{40.0f, 1.0f}}) {  // f 0.5, f 2
    OneParticle p;
    p.m.strength = strength;
    p.arrays.appliedSize[0] = 0.2f;
    p.Effect(EK::Size, EffectTransition::MoveTowards).value = 1.0f;
    p.Apply();
    EXPECT_NEAR(p.arrays.appliedSize[0], expected, 1e-5f);
  }
}

TEST(ParticleManipulators, ThreeParticlesShareTwoTargetsInTurn) {
  OneParticle p;
  ManipulatorEffect& e = p.Effect(EK::TransformTargets);
  for (float z : {1.0f, 2.0f}) {
    TransformSnapshot t;
    t.hasTransform = true;
    t.position = {0, 0, z};
    e.targets.push_back(t);
  }
  // Each particle takes the next target and the third starts over, which gives 0, 1, 0.
  for (int i = 0; i < 3; ++i) p.Apply(i);
  EXPECT_EQ(p.arrays.targetIndex, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(p.arrays.position[1], Vector3(0, 0, 2));
  e.targets.pop_back();  // the list shrank below the counter: it wraps first
  // Clearing the owner makes particle 2 take a target again; with one target left, the counter has
  // to wrap before it is used as an index, or it would read past the end.
  p.arrays.targetOwner[2] = 0;
  p.Apply(2);
  EXPECT_EQ(p.arrays.targetIndex[2], 0);
}

TEST(ParticleManipulators, VertexTargetsWithoutAMatchingOrderAreSkipped) {
  for (int which = 0; which < 3; ++which) {
    OneParticle p;
    ManipulatorEffect& e = p.Effect(EK::MeshTargets);
    p.WithVertices(e);
    // Two indices for one vertex. The second case has an order that is not flagged as present, and
    // the third has no vertices and an empty order, where lengths match but there is nothing to
    // pick.
    if (which == 0) e.targetIndices = {0, 0};  // another length
    if (which == 1) e.hasTargetIndices = false;
    if (which == 2) {
      e.meshTarget.vertices = std::make_shared<std::vector<Vector3>>();
      e.targetIndices.clear();
    }
    p.Apply();
    EXPECT_EQ(p.arrays.position[0], Vector3::zero) << which;
    // The position must not be locked either, since a skipped effect has put the particle nowhere.
    EXPECT_EQ(p.arrays.positionLocked[0], 0) << which;
  }
}

TEST(ParticleManipulators, ColourBlendsBackOnExitUnderTheDefaults) {
  OneParticle p;
  p.records[0].startColor = Color32(0, 0, 0, 255);
  ManipulatorEffect& e = p.Effect(EK::Color, EffectTransition::Lerp);  // keepLifetimeAlpha, restoreOnExit
  e.color = Color::red;
  // 20 x 0.1 / 2 = 1, so one Lerp goes all the way from black to red.
  p.m.strength = 20;  // f = 1
  p.Apply();
  EXPECT_EQ(p.records[0].startColor.r, 255);
  // (9, 0, 0) is 7 from the manipulator and so outside its sphere of 3; red has to fall and blue
  // to rise, though not necessarily all the way.
  p.Apply(0, {9, 0, 0});  // outside: back toward the lifetime colour (blue)
  EXPECT_LT(p.records[0].startColor.r, 255);
  EXPECT_GT(p.records[0].startColor.b, 0);
  // With the Set transition the same exit changes nothing, so the colour is still pure red after
  // the second call.
  OneParticle set;  // a set colour stays
  set.Effect(EK::Color).color = Color::red;
  set.m.mainEffect.keepLifetimeAlpha = false;
  set.Apply();
  set.Apply(0, {9, 0, 0});
  EXPECT_EQ(set.records[0].startColor, Color32(255, 0, 0, 255));
}

TEST(ParticleManipulators, TargetOrders) {
  ManipulatorEffect e;
  e.kind = EK::SkinnedMeshTargets;
  e.skinnedMeshTarget.initialized = true;
  e.skinnedMeshTarget.vertices = std::make_shared<std::vector<Vector3>>(4);
  e.targetOrder = TargetOrder::Sequential;
  e.BuildTargetOrder();
  EXPECT_EQ(e.targetIndices, (std::vector<int>{0, 1, 2, 3}));
  e.targetOrder = TargetOrder::Reversed;
  e.BuildTargetOrder();
  EXPECT_EQ(e.targetIndices, (std::vector<int>{3, 2, 1, 0}));
  // A value outside the named orders gives index 0 throughout, but still one entry per vertex, so
  // the length check passes.
  e.targetOrder = static_cast<TargetOrder>(3);
  e.BuildTargetOrder();
  EXPECT_EQ(e.targetIndices, (std::vector<int>{0, 0, 0, 0}));
  e.targetOrder = TargetOrder::Random;
  e.BuildTargetOrder();
  // The random order leaves no index in its own place, so the check holds for whatever the
  // generator returns.
  for (int i = 0; i < 4; ++i) EXPECT_NE(e.targetIndices[static_cast<std::size_t>(i)], i);
  // A clone does not carry the order over, so BuildTargetOrder has to run on it before its vertex
  // targets can apply.
  const ManipulatorEffect copy = e.Clone();
  EXPECT_FALSE(copy.hasTargetIndices);
  EXPECT_NE(copy.nextTarget, e.nextTarget);
}

class ParticleGlobalManipulatorFixture : public testing::ParticleFixture {
 protected:
  ParticleGlobalManipulatorFixture() : ParticleFixture(4) {}
};

TEST_F(ParticleGlobalManipulatorFixture, ALayerMaskedGlobalManipulatorNeverTouchesTheOtherSystem) {
  ParticleEngineSystem& a = MakeSystem(2000, 1.0f);
  ParticleEngineSystem& b = MakeSystem(2000, 1.0f);
  a.systemGameObject->layer = 3;
  b.systemGameObject->layer = 4;
  engine::GameObject& place = world.Create("Manipulator");
  // Made without a system, so it is a global manipulator. The mask 1 << 3 has only the bit for
  // layer 3, which takes in a and leaves out b on layer 4.
  auto m =
      ParticleEngineApi::CreateManipulator(ManipulatorKind::SingleEffect, 1 << 3, place.transform(), 100, 1);
  m->mainEffect.kind = EK::Velocity;
  m->mainEffect.vector = {0, 1, 0};
  bool aMoved = false;
  for (int frame = 0; frame < 120; ++frame) {
    world.Step();
    // Both systems must be idle before their arrays are read, or the loops below could race with a
    // pass that is still writing.
    a.WaitIdle();
    b.WaitIdle();
    for (const Vector3& v : b.particleArrays.velocity) ASSERT_EQ(v, Vector3::zero) << frame;
    for (const std::uint8_t touched : b.particleArrays.touchedByEffect) ASSERT_EQ(touched, 0);
    // One particle of a with the effect's velocity in any frame is enough; it shows that the
    // manipulator was at work while b stayed untouched.
    for (const Vector3& v : a.particleArrays.velocity) aMoved = aMoved || v == Vector3(0, 1, 0);
  }
  EXPECT_TRUE(aMoved);
  EXPECT_EQ(m->affectsSystem, true);  // the original keeps its own value; each pass has its copy
}

}  // namespace
}  // namespace effects
