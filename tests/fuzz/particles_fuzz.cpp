// The particle engine's public settings and sources: a system with a drawn count, lifetime, rates,
// sizes, velocities, gravity, damping, turbulence and collisions (0, negative, NaN, infinite and
// huge values among them), states from textures and meshes of odd sizes, script emissions,
// snapshots, collision planes, a floor, a rigid body and a 2-D collider, and local and global
// manipulators of every kind and effect (vertex targets included) placed where the particles are,
// stepped for a number of frames. Work runs on the calling thread, so a run repeats exactly. An
// engine error from a call ends that call, as the engine's guard ends a script's message call in
// the game; nothing may crash, overflow or read out of bounds, and no other exception (a std::
// one) may leave the engine, from a call or inside a frame.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "effects/collisions/particle_collision.h"
#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_resources.h"
#include "effects/manipulators/manipulator_preparation.h"
#include "effects/manipulators/particle_manipulator.h"
#include "effects/sources/point_cloud_source.h"
#include "platform/animation/gradient.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/random.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"
#include "platform/testing/headless_world.h"
#include "platform/workers/worker_pool.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using engine::Vector3;

// Fifteen of the twenty draws give an ordinary value in [low, high]; the other five give the odd
// ones. ConsumeFloatingPoint covers finite floats only, so NaN and the infinities need cases of
// their own. The provider aborts when a range's minimum exceeds its maximum, so low must not
// exceed high, and high must not be negative because case 4 draws from 0 to high. Once the input
// is used up the selector is 0, and case 0 then gives the lowest finite float.
float Number(FuzzedDataProvider& in, float low, float high) {
  switch (in.ConsumeIntegralInRange(0, 19)) {
    case 0: return in.ConsumeFloatingPoint<float>();
    case 1: return std::nanf("");
    case 2: return in.ConsumeBool() ? INFINITY : -INFINITY;
    case 3: return 0.0f;
    case 4: return -in.ConsumeFloatingPointInRange(0.0f, high);
    default: return in.ConsumeFloatingPointInRange(low, high);
  }
}

// Each component makes its own draw, so one vector can mix a NaN with ordinary numbers, and about
// 42% of vectors (0.75 cubed) are ordinary throughout. The braces fix the order of the draws as x,
// y, z. A negative range would turn the bounds round and abort in the provider.
Vector3 Vec(FuzzedDataProvider& in, float range) {
  return {Number(in, -range, range), Number(in, -range, range), Number(in, -range, range)};
}

// Counts stay small (the machine's memory is the fuzzer's too), apart from the huge ones the
// pool's set-up must refuse.
int Count(FuzzedDataProvider& in, int most, bool huge = false) {
  // Twenty-nine of the 32 draws give 0 to most. Without huge, case 0 gives exactly most, the upper
  // limit itself.
  switch (in.ConsumeIntegralInRange(0, 31)) {
    case 0: return huge ? INT_MAX : most;
    // INT_MIN is apart from the small negatives below because it has no positive counterpart in an
    // int: negating it overflows, while -100 to -1 negate normally.
    case 1: return INT_MIN;
    case 2: return -in.ConsumeIntegralInRange(1, 100);
    default: return in.ConsumeIntegralInRange(0, most);
  }
}

engine::AssetRef<engine::Texture2D> Texture(FuzzedDataProvider& in) {
  auto t = engine::AssetRef<engine::Texture2D>::Make(in.ConsumeIntegralInRange(1, 24),
                                                     in.ConsumeIntegralInRange(1, 24));
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      // A pixel takes four bytes, so a 24 by 24 texture wants 2304, more than many inputs hold. An
      // empty provider would return 0 for each further pixel; the fallback sets all four channels
      // to 255 instead, so a short input still yields a texture that isn't blank.
      const std::uint32_t c = in.remaining_bytes() > 0 ? in.ConsumeIntegral<std::uint32_t>() : 0xffffffffu;
      t->SetPixel(x, y,
                  engine::Color32(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                                  static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 24)));
    }
  t->wrapMode = static_cast<engine::TextureWrapMode>(in.ConsumeIntegralInRange(0, 2));
  return t;
}

engine::AssetRef<engine::Mesh> MeshOf(FuzzedDataProvider& in) {
  auto mesh = engine::AssetRef<engine::Mesh>::Make();
  // Zero is allowed, so a mesh with no vertices at all also reaches the engine. Positions and uv
  // have the same length in every case.
  const int vertices = in.ConsumeIntegralInRange(0, 12);
  std::vector<Vector3> positions;
  std::vector<engine::Vector2> uv;
  for (int i = 0; i < vertices; ++i) {
    positions.push_back(Vec(in, 3.0f));
    uv.emplace_back(Number(in, -2.0f, 2.0f), Number(in, -2.0f, 2.0f));  // odd coordinates too
  }
  std::vector<int> triangles;
  // The number of indices need not be a multiple of three, and both ends of the index range lie
  // outside the mesh: with 4 vertices the valid indices are 0 to 3, and -1 and 4 can be drawn too.
  // With no vertices, no index is valid.
  for (int i = in.ConsumeIntegralInRange(0, 12); i > 0; --i)
    triangles.push_back(in.ConsumeIntegralInRange(-1, vertices));
  mesh->set_vertices(engine::Array<Vector3>(positions));
  mesh->set_uv(engine::Array<engine::Vector2>(uv));
  mesh->set_triangles(engine::Array<int>(triangles));
  return mesh;
}

// Runs once at set-up and again whenever Act draws its default case, so all these settings can
// change at once while particles are alive. The order of the draws decides which input bytes feed
// which field: moving or adding one changes what a stored input means.
void Configure(effects::ParticleEngineSystem& s, FuzzedDataProvider& in) {
  s.sourceMode = static_cast<effects::ParticleSourceMode>(in.ConsumeIntegralInRange(0, 6));
  s.lifetimeOrdering = static_cast<effects::LifetimeOrdering>(in.ConsumeIntegralInRange(0, 6));
  s.lifetime = Number(in, 0.0f, 3.0f);
  s.startDelay = Number(in, 0.0f, 1.0f);
  s.emissionFraction = Number(in, 0.0f, 1.0f);
  s.updateRate = in.ConsumeIntegralInRange(-2, 4);
  // The two ends of a pair are drawn separately here, for the initial velocity and for the
  // collision depth, so a minimum may exceed its maximum.
  s.sizeMin = Number(in, 0.0f, 2.0f);
  s.sizeMax = Number(in, 0.0f, 2.0f);
  s.initialRotationMin = Number(in, -360.0f, 360.0f);
  s.rotationSpeedMax = Number(in, -360.0f, 360.0f);
  s.applyInitialVelocity = in.ConsumeBool();
  s.initialVelocityMin = Vec(in, 5.0f);
  s.initialVelocityMax = Vec(in, 5.0f);
  s.applyInitialLocalVelocity = in.ConsumeBool();
  s.initialLocalVelocityMax = Vec(in, 5.0f);
  s.applySourceScatter = in.ConsumeBool();
  s.sourceScatterMax = Vec(in, 2.0f);
  s.gravity = Vec(in, 10.0f);
  s.maxVelocity = Number(in, 0.0f, 100.0f);
  s.damping = Number(in, 0.0f, 2.0f);
  s.turbulenceKind = in.ConsumeIntegralInRange(0, 2);
  s.turbulenceStrength = Number(in, 0.0f, 20.0f);
  s.turbulenceScale = Number(in, 0.0f, 5.0f);
  s.turbulenceTimeScale = Number(in, 0.0f, 2.0f);
  s.systemTimeScale = Number(in, 0.0f, 3.0f);
  s.fadeTime = Number(in, 0.0f, 1.0f);
  s.hiddenCount = Count(in, 50);
  s.alignRotationToMovement = in.ConsumeBool();
  s.collisionEnabled = in.ConsumeBool();
  // -1 has every bit set, so half the draws filter out no layer; an arbitrary mask alone would
  // often miss the few colliders in the scene.
  s.collisionMask = in.ConsumeBool() ? -1 : in.ConsumeIntegral<int>();
  s.collisionRadius = Number(in, 0.0f, 1.0f);
  s.bounciness = Number(in, 0.0f, 1.5f);
  s.lifetimeLoss = Number(in, 0.0f, 1.0f);
  s.bounceRandomMax = Vec(in, 1.0f);
  s.collisionType = in.ConsumeIntegralInRange(-1, 2);
  s.minCollisionDepth = Number(in, -1.0f, 1.0f);
  s.maxCollisionDepth = Number(in, -1.0f, 1.0f);
}

// The caller passes the same target to each effect of one manipulator, so several effects can act
// on a single transform.
effects::ManipulatorEffect Effect(FuzzedDataProvider& in, engine::Transform& target) {
  effects::ManipulatorEffect e;
  e.kind = static_cast<effects::ManipulatorEffectKind>(in.ConsumeIntegralInRange(0, 13));
  e.transition = static_cast<effects::EffectTransition>(in.ConsumeIntegralInRange(0, 2));
  e.vector = Vec(in, 5.0f);
  e.value = Number(in, -2.0f, 5.0f);
  e.rate = Number(in, 0.0f, 5.0f);
  e.velocityDamping = Number(in, 0.0f, 1.0f);
  e.useRotatedVector = in.ConsumeBool();
  e.restoreOnExit = in.ConsumeBool();
  e.releaseOnExit = in.ConsumeBool();
  e.targetOrder = static_cast<effects::TargetOrder>(in.ConsumeIntegralInRange(0, 2));
  if (in.ConsumeBool()) {
    e.gradient = std::make_shared<engine::Gradient>();
    // The second key's time goes through Number, so it can be NaN, or negative and thus earlier
    // than the first key at 0.
    e.gradient->SetKeys({{engine::Color::red, 0.0f}, {engine::Color::blue, Number(in, 0.0f, 1.0f)}},
                        {{1.0f, 0.0f}});
  }
  // Up to three snapshots of one transform, so a target list can be empty or hold duplicates.
  for (int i = in.ConsumeIntegralInRange(0, 3); i > 0; --i) {
    effects::TransformSnapshot snapshot;
    snapshot.SetTransform(&target);
    e.targets.push_back(snapshot);
  }
  if (in.ConsumeBool()) {  // vertices for the vertex-target kinds, as a mesh source publishes them
    auto vertices = std::make_shared<std::vector<Vector3>>();
    // The count may be 0, which gives a source marked initialized whose vertex list exists but is
    // empty.
    for (int i = in.ConsumeIntegralInRange(0, 8); i > 0; --i) vertices->push_back(Vec(in, 4.0f));
    // Every kind except MeshTargets fills the skinned source, including kinds that aren't about
    // vertices.
    effects::VertexTargetSource& source =
        e.kind == effects::ManipulatorEffectKind::MeshTargets ? e.meshTarget : e.skinnedMeshTarget;
    source.initialized = true;
    source.vertices = std::move(vertices);
    e.meshMatrix = engine::Matrix4x4::identity;
    // Comes last, once the kind, the target order and the vertices are set.
    e.BuildTargetOrder();
  }
  return e;
}

void AddManipulator(effects::ParticleEngineSystem& s, engine::testing::HeadlessWorld& world,
                    FuzzedDataProvider& in) {
  engine::Transform& place = world.Create("Manipulator").transform();
  place.set_position(Vec(in, 4.0f));
  place.set_eulerAngles(Vec(in, 180.0f));
  const auto kind = static_cast<effects::ManipulatorKind>(in.ConsumeIntegralInRange(0, 6));
  // One manipulator in four is global. It is created without a system and with an arbitrary
  // integer, whereas a local one is created for s with -1 in that place.
  const bool global = in.ConsumeIntegralInRange(0, 3) == 0;
  const float size = Number(in, 0.0f, 10.0f), strength = Number(in, -5.0f, 5.0f);
  const auto m = global ? effects::ParticleEngineApi::CreateManipulator(kind, in.ConsumeIntegral<int>(),
                                                                        place, size, strength)
                        : effects::ParticleEngineApi::CreateManipulator(kind, -1, place, s, size, strength);
  m->shape = static_cast<effects::ManipulatorShape>(in.ConsumeIntegralInRange(0, 1));
  // Both vectors go through Vec, so the second can have negative, zero or NaN components.
  m->bounds = engine::Bounds(Vec(in, 2.0f), Vec(in, 6.0f));
  m->smoothing = Number(in, 0.0f, 2.0f);
  m->falloff = Number(in, 0.0f, 3.0f);
  m->inverse = in.ConsumeBool();
  m->lifetimeFilter = in.ConsumeBool();
  m->lifetimeMin = Number(in, 0.0f, 1.0f);
  m->lifetimeMax = Number(in, 0.0f, 1.0f);
  // One target serves the main effect and up to three more; it belongs to the world, like the
  // manipulator's own transform.
  engine::Transform& target = world.Create("Target").transform();
  target.set_position(Vec(in, 4.0f));
  m->mainEffect = Effect(in, target);
  for (int i = in.ConsumeIntegralInRange(0, 3); i > 0; --i) m->effects.push_back(Effect(in, target));
}

// One step of the fuzzed session: a source, an emission, a snapshot, a setting changed.
void Act(effects::ParticleEngineSystem& s, FuzzedDataProvider& in) {
  using Api = effects::ParticleEngineApi;
  // Any of these calls may throw an engine error part way. The caller catches it and goes on with
  // the same system, so later steps run on whatever state the failed call left.
  switch (in.ConsumeIntegralInRange(0, 11)) {
    case 0: Api::AddTextureState(s, Texture(in), "State", Number(in, 0.0f, 2.0f), Vec(in, 3.0f)); break;
    case 1:
      Api::AddMeshTextureState(s, MeshOf(in), Texture(in), "MeshState", Number(in, 0.0f, 2.0f),
                               Vec(in, 3.0f));
      break;
    case 2: Api::AddMeshState(s, MeshOf(in), "Mesh", Number(in, 0.0f, 2.0f), Vec(in, 3.0f)); break;
    case 3: Api::Emit(s, Vec(in, 3.0f), Vec(in, 5.0f), engine::Color::white); break;
    case 4:
      // The burst size includes zero and negative numbers.
      s.EmitBurst(in.ConsumeIntegralInRange(-5, 64), engine::Color32(engine::Color::white), Vec(in, 3.0f),
                  Vec(in, 5.0f), Vec(in, 5.0f));
      break;
    case 5: s.SaveSnapshot(); break;
    // Any integer is passed, whether or not case 5 has saved a snapshot; case 9 treats the active
    // state the same way.
    case 6: s.LoadSnapshot(in.ConsumeIntegral<int>()); break;
    // The one place that asks Count for INT_MAX, since here a refusal is caught as an engine
    // error.
    case 7: s.particleCount = Count(in, 400, true); break;
    case 8: Api::SetLifetime(s, Number(in, 0.0f, 3.0f)); break;
    case 9: s.activeState = in.ConsumeIntegral<int>(); break;
    // The index may be -1 or name a state that no earlier step has added.
    case 10: Api::LerpToState(s, in.ConsumeIntegralInRange(-1, 4), Number(in, 0.0f, 1.0f)); break;
    default: Configure(s, in);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // Runs once per process, while the code below runs for each input.
  static const bool once = [] {
    engine::WorkerPool::Configure(0);
    return true;
  }();
  (void)once;
  // One process runs many inputs, so statics, physics and the random generator are put back to a
  // fixed start first. Otherwise a crash could depend on earlier inputs and not repeat from its
  // own.
  effects::ParticleEngineApi::ResetStatics();
  effects::RegisterParticleResources();
  engine::SystemRandom::ReseedDefaults(7);
  engine::ResetPhysicsForTests();
  {
    // The inner scope destroys the world, and the objects in it, before the statics are reset at
    // the end.
    engine::testing::HeadlessWorld world;
    world.Create("ParticleManager").AddComponent<effects::ParticleEngineApi>();
    engine::GameObject& floor = world.Create("Floor");
    floor.transform().set_position({0.0f, -1.0f, 0.0f});
    // The box is one unit high around y = -1, so its top lies at y = -0.5, just below the origin
    // around which the sources are drawn.
    floor.AddComponent<engine::BoxCollider>().size = {20.0f, 1.0f, 20.0f};
    engine::GameObject& ball = world.Create("Ball");  // a body the particles push
    ball.transform().set_position(Vec(in, 2.0f));
    ball.AddComponent<engine::SphereCollider>().radius = Number(in, 0.0f, 2.0f);
    ball.AddComponent<engine::Rigidbody>().useGravity = false;
    engine::GameObject& flat = world.Create("Flat");  // for the 2-D collisions
    flat.transform().set_position(Vec(in, 2.0f));
    flat.AddComponent<engine::BoxCollider2D>().size = {Number(in, 0.0f, 6.0f), Number(in, 0.0f, 6.0f)};

    effects::ParticleEngineSystem& s = effects::ParticleEngineApi::CreateSystem();
    // Set-up lies outside the try around Act, so an exception here would leave the function and
    // count as a crash; the huge count is not requested.
    s.particleCount = Count(in, 300);
    Configure(s, in);
    for (int i = in.ConsumeIntegralInRange(0, 2); i > 0; --i) {
      engine::Transform& plane = world.Create("Plane").transform();
      plane.set_position(Vec(in, 3.0f));
      plane.set_eulerAngles(Vec(in, 180.0f));
      effects::ParticleEngineApi::AddCollisionPlane(s, plane);
    }
    for (int i = in.ConsumeIntegralInRange(0, 3); i > 0; --i) AddManipulator(s, world, in);

    // Stops when the input is used up, as further draws would only repeat the lowest values. If
    // set-up took all the bytes, no frame runs.
    for (int frame = 0; frame < 60 && in.remaining_bytes() > 0; ++frame) {
      if (in.ConsumeIntegralInRange(0, 3) == 0) {
        // Only Act is guarded, and only against engine errors; another exception passes out and
        // ends the run as a crash. The frame is stepped even after a failed call.
        try {
          Act(s, in);
        } catch (const engine::ScriptError&) {
          // ends the call as it ends a script's message call in the game, with an error line
        }
      }
      // One frame in eight has a drawn length, from 0 to half a second, so zero and very long
      // steps occur among the regular ones.
      world.Step(in.ConsumeIntegralInRange(0, 7) == 0 ? in.ConsumeFloatingPointInRange(0.0f, 0.5f)
                                                      : engine::testing::kFrame);
    }
    // The frame's guard names an exception that is not the engine's own "Exception".
    for (const engine::LogEntry& entry : world.log().Entries()) {
      // rfind with position 0 matches only at the start of the message, so the word further along
      // in an engine error's text doesn't count.
      const bool foreign = entry.message.rfind("Exception:", 0) == 0;
      // Printed first because the check aborts and shows only its own condition, not the message.
      if (foreign) std::fprintf(stderr, "%s\n", entry.message.c_str());
      FUZZ_CHECK(!foreign);
    }
  }
  effects::ParticleEngineApi::ResetStatics();
  return 0;
}
