/*
 * Builds a scene of three particle systems, each with scripts on its own object, and a pool that
 * is given a prefab for further ones. They all go through the same local builder, which fixes
 * their size range, and those that fly out from where they stand share a second helper. The scene
 * builder only wires things up; what happens over time is left to the attached scripts.
 */
#include "scenes/particle_rings_scene.h"

#include <string>

#include "effects/examples/coroutine_emitters.h"
#include "effects/examples/demo_scene_scripts.h"
#include "effects/examples/ray_scripts.h"
#include "effects/particle_engine_api.h"
#include "effects/particle_resources.h"
#include "platform/object/transform.h"
#include "platform/scene/resources.h"
#include "scenes/demo_scene_kit.h"
#include "scenes/particle_demo_build.h"

namespace scenes {
namespace {

using effects::ParticleEngineSystem;
using engine::Vector3;

// A system from the engine's prefab at `position`.
ParticleEngineSystem& System(std::string name, const Vector3& position, int count, float lifetime) {
  auto& system = PrefabSystem(std::move(name), position, count, lifetime);
  system.sizeMin = 0.05f;
  system.sizeMax = 0.1f;
  system.useSizeOverLifetime = false;
  return system;
}

// Emitted from the system's own place, flying out a little.
void EmitFromItself(ParticleEngineSystem& system, float speed) {
  system.sourceMode = effects::ParticleSourceMode::Transform;
  system.sourceTransform = &system.transform();
  system.applyInitialVelocity = true;
  // The bounds are per axis, so speed doesn't cap the length of the velocity: at 2 the corner (2,
  // 2, 2) has a length of about 3.46.
  system.initialVelocityMin = {-speed, -speed, -speed};
  system.initialVelocityMax = {speed, speed, speed};
}

// A short burst of sparks, for the pool placed by clicks.
engine::Prefab BurstPrefab() {
  // The function runs anew for each build, so every instance is a system of its own, made at the
  // origin for the user of the prefab to place.
  return {"Burst", []() -> engine::GameObject& {
            ParticleEngineSystem& burst = System("Burst", {}, 60, 1.0f);
            EmitFromItself(burst, 2.0f);
            return burst.gameObject();
          }};
}

}  // namespace

void BuildParticleRingsScene() {
  using namespace demo_scene;
  effects::RegisterParticleResources();
  MainCamera({0.0f, 1.0f, -12.0f});
  Node("ParticleManager").AddComponent<effects::ParticleEngineApi>();
  Cube("Wall", {0.0f, 1.0f, 8.0f}, 1.0f, engine::Color::gray)
      .transform()
      .set_localScale({24.0f, 12.0f, 1.0f});

  ParticleEngineSystem& rings = System("Rings", {-4.0f, 2.5f, 0.0f}, 30, 1.5f);
  auto& spawner = rings.gameObject().AddComponent<effects::CoroutineSpawner>();
  spawner.speed = 3.0f;
  spawner.rings = 8;
  spawner.ringDelay = 0.5f;
  spawner.color = engine::Color::cyan;

  ParticleEngineSystem& swirl = System("Swirl", {4.0f, 2.5f, 0.0f}, 300, 2.0f);
  EmitFromItself(swirl, 0.5f);
  swirl.lifetimeOrdering = effects::LifetimeOrdering::Random;
  swirl.turbulenceKind = 1;  // simplex
  swirl.turbulenceScale = 0.5f;
  auto& cycle = swirl.gameObject().AddComponent<effects::TimedCoroutineEmitter>();
  cycle.startDelay = 1.0f;
  // Only the kind and scale of the turbulence are set above; the strength to reach is given to
  // this script.
  cycle.targetStrength = 3.0f;
  cycle.restTime = 1.0f;
  cycle.loop = true;

  ParticleEngineSystem& beam = System("Beam", {0.0f, -1.0f, 0.0f}, 200, 1.0f);
  beam.sourceMode = effects::ParticleSourceMode::Transform;
  beam.sourceTransform = &beam.transform();
  beam.gameObject().AddComponent<effects::RaycastEmitter>().particleCount = 200;
  // The rotator sits on the object whose transform is the beam's source, so turning the object
  // turns the source.
  beam.gameObject().AddComponent<effects::ParticleRotator>();

  Node("BurstPool").AddComponent<effects::SystemPrefabSwitcher>().prefab = BurstPrefab();

  AddDemoSceneSwitcher("Particle rings", false);
}

}  // namespace scenes
