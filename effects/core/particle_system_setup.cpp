// Creation of system objects, the pool resize with its array rebuild, the range re-draws and the
// small whole-system operations.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effects/core/memory_guard.h"
#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_system_internal.h"
#include "platform/object/transform.h"
#include "platform/runtime/log.h"

namespace effects {
namespace {

// The vectors are drawn one after another in index order from the caller's generator, which moves
// on with them, so the same generator state, count and bounds give the same vectors again. A count
// of zero or below gives an empty vector.
std::vector<engine::Vector3> RandomVectors(int count, engine::Vector3 min, engine::Vector3 max,
                                           engine::SystemRandom& generator) {
  std::vector<engine::Vector3> out(static_cast<std::size_t>(std::max(0, count)));
  for (engine::Vector3& v : out) v = ParticleEngineSystem::RandomVector3(generator, min, max);
  return out;
}

// The float counterpart of RandomVectors, with the same order of draws and the same clamp of a
// negative count, which would otherwise turn into a huge size in the cast.
std::vector<float> Floats(int count, float min, float max, engine::SystemRandom& generator) {
  std::vector<float> out(static_cast<std::size_t>(std::max(0, count)));
  for (float& v : out) v = ParticleEngineSystem::RandomRange(generator, min, max);
  return out;
}

}  // namespace

// --- Bodies shared with the worker items ---

namespace detail {

// A pool of `count` particles that the memory guard refuses cannot be made: it is refused
// with one error, before anything is allocated, and the system keeps the pool it has (its count
// goes back to that pool's, so the next update does not ask again).
bool PoolRefused(ParticleEngineSystem& system, int count) {
  // The guard answers with the reason in words, and an empty string means that the pool may be
  // made.
  const std::string refusal = PoolTooLarge(count);
  if (refusal.empty()) return false;
  // previousParticleCount is the size of the pool last accepted. With 1000 there and 50000000
  // asked for and refused, particleCount ends at 1000, so callers must read it again after this
  // call.
  const int kept = std::max(0, system.previousParticleCount);
  engine::Debug::LogError(
      fmt::format("particle system '{}': {}; it keeps its {} particles", system.name(), refusal, kept));
  system.particleCount = kept;
  return true;
}

// Replaces the whole size array and shows the new sizes in the engine records at once. appliedSize
// is not touched here, and the range goes into the previous* caches, while the sizeMin and sizeMax
// settings are left to the caller.
void DrawSizes(ParticleEngineSystem& system, int count, float min, float max,
               engine::SystemRandom& generator) {
  auto& a = system.particleArrays;
  a.size = Floats(count, min, max, generator);
  // The records and the array can differ in length, so the copy stops at the shorter: with 100
  // records and 80 sizes, records 80 to 99 keep the size they had.
  for (std::size_t i = 0; i < system.particles.size() && i < a.size.size(); ++i)
    system.particles[i].startSize = a.size[i];
  system.previousSizeMin = min;
  system.previousSizeMax = max;
}

// The current rotation starts again from the new draw, so whatever angle the particles had turned
// through is dropped.
void DrawInitialRotations(ParticleEngineSystem& system, int count, float min, float max,
                          engine::SystemRandom& generator) {
  auto& a = system.particleArrays;
  a.initialRotation = Floats(count, min, max, generator);
  a.rotation = a.initialRotation;
  system.previousInitialRotationMin = min;
  system.previousInitialRotationMax = max;
}

// New speeds also send every particle back to its initial rotation: one that began at 10 and has
// turned to 75 stands at 10 again and turns on from there at its new speed.
void DrawRotationSpeeds(ParticleEngineSystem& system, int count, float min, float max,
                        engine::SystemRandom& generator) {
  auto& a = system.particleArrays;
  a.rotationSpeed = Floats(count, min, max, generator);
  a.rotation = a.initialRotation;
  system.previousRotationSpeedMin = min;
  system.previousRotationSpeedMax = max;
}

// Draws only the birth velocities. The velocity array, which holds the motion of the particles now
// in flight, keeps its values.
void DrawInitialVelocities(ParticleEngineSystem& system, int count, engine::Vector3 min, engine::Vector3 max,
                           engine::SystemRandom& generator) {
  system.particleArrays.initialVelocity = RandomVectors(count, min, max, generator);
  system.previousInitialVelocityMin = min;
  system.previousInitialVelocityMax = max;
}

// These velocities are stored unturned, as drawn. With localVelocity set, the steady sweep turns
// them by the source's rotation into orientedVelocity on each pass, so a turning source needs no
// new draw.
void DrawInitialLocalVelocities(ParticleEngineSystem& system, int count, engine::Vector3 min,
                                engine::Vector3 max, engine::SystemRandom& generator) {
  system.particleArrays.initialLocalVelocity = RandomVectors(count, min, max, generator);
  system.previousInitialLocalVelocityMin = min;
  system.previousInitialLocalVelocityMax = max;
}

// Switching on sets every particle's rebirth flag, without which the steady sweep does not take a
// particle. The engine time matters only when `restart` is set, as it is just handed on to
// RestartLifetimes.
void ApplyEmitFlags(ParticleEngineSystem& system, bool value, bool restart, float engineTime) {
  system.emitApplied = value;
  // Switching off leaves the rebirth flags as they are and only records the value as applied.
  if (!value) return;
  std::fill(system.particleArrays.rebirth.begin(), system.particleArrays.rebirth.end(), std::uint8_t{1});
  if (restart) RestartLifetimes(system, engineTime);
}

// Draws from the system's own sourceRandom, which moves on with each call, unlike the other draws
// here, whose generator is passed in. So it must not run beside other work of the same system that
// uses that generator.
void RefreshScatter(ParticleEngineSystem& system, const ParticleSettings& settings) {
  auto& scatter = system.particleArrays.scatterPosition;
  // The settings may already name another count than the array was built for, so the shorter of
  // the two bounds the loop; a negative count touches nothing.
  const std::size_t n =
      std::min(scatter.size(), static_cast<std::size_t>(std::max(0, settings.particleCount)));
  // With the scatter switched off, the positions are zeroed and no random number is used up.
  for (std::size_t i = 0; i < n; ++i)
    scatter[i] = settings.applySourceScatter
                     ? ParticleEngineSystem::RandomVector3(system.sourceRandom, settings.sourceScatterMin,
                                                           settings.sourceScatterMax)
                     : engine::Vector3::zero;
}

// Every array is made `count` long and zeroed, except the ones redrawn or carried over below,
// which keep their values (and are lengthened with zeros when the pool grows, so that no array is
// ever shorter than the pool).
void RebuildArrays(ParticleEngineSystem& system, const RebuildInput& input) {
  // The parking position stays in the records when the rebuild is done. The size 0 does not:
  // DrawSizes below gives a new size to each record within the count.
  for (Particle& p : system.particles) {
    p.position = input.parkingPosition;
    p.startSize = 0;
  }
  // The count must not be negative here, since the cast would make it huge; SetParticleCount
  // clamps it before it queues the rebuild.
  const auto n = static_cast<std::size_t>(input.count);
  ParticleArrays& a = system.particleArrays;
  // The old arrays are moved out rather than copied, so their values outlive the zeroing below
  // without a second allocation. The moved-from vectors are given new contents by the assign that
  // follows.
  const ParticleArrays kept = [&] {
    ParticleArrays k;
    k.size = std::move(a.size);
    k.initialRotation = std::move(a.initialRotation);
    k.rotationSpeed = std::move(a.rotationSpeed);
    k.initialVelocity = std::move(a.initialVelocity);
    k.initialLocalVelocity = std::move(a.initialLocalVelocity);
    k.velocity = std::move(a.velocity);
    k.scatterPosition = std::move(a.scatterPosition);
    k.targetVelocity = std::move(a.targetVelocity);
    return k;
  }();
// The macro runs over the list of particle arrays, so an array added to that list gets its length
// here without a line of its own.
#define EFFECTS_ZERO_ARRAY(type, name) a.name.assign(n, type{});
  EFFECTS_PARTICLE_ARRAYS(EFFECTS_ZERO_ARRAY)
#undef EFFECTS_ZERO_ARRAY
  auto carry = [n](auto& to, const auto& from) {
    // When the pool grows from 100 to 150, the first 100 elements are kept and the last 50 stay
    // zero; when it shrinks from 150 to 100, the first 100 are kept and the rest dropped.
    std::copy_n(from.begin(), std::min(n, from.size()), to.begin());
  };
  carry(a.velocity, kept.velocity);
  carry(a.scatterPosition, kept.scatterPosition);
  carry(a.targetVelocity, kept.targetVelocity);
  carry(a.initialVelocity, kept.initialVelocity);
  carry(a.initialLocalVelocity, kept.initialLocalVelocity);
  system.hasParticleArrays = true;

  const ParticleSettings& s = input.settings;
  // The input is const and drawing changes a generator, so the draws use copies. Each quantity has
  // a generator of its own, so the draws for one do not shift the values of another.
  auto sizes = input.sizes;
  auto rotations = input.rotations;
  auto speeds = input.speeds;
  auto velocities = input.velocities;
  auto localVelocities = input.localVelocities;
  DrawSizes(system, input.count, s.sizeMin, s.sizeMax, sizes);
  DrawInitialRotations(system, input.count, s.initialRotationMin, s.initialRotationMax, rotations);
  DrawRotationSpeeds(system, input.count, s.rotationSpeedMin, s.rotationSpeedMax, speeds);
  DrawInitialVelocities(system, input.count, s.initialVelocityMin, s.initialVelocityMax, velocities);
  DrawInitialLocalVelocities(system, input.count, s.initialLocalVelocityMin, s.initialLocalVelocityMax,
                             localVelocities);
  // With `restart` false no lifetime is restarted here. If the system does not emit, the rebirth
  // flags keep the zeros they were just given.
  ApplyEmitFlags(system, s.emit, false, input.engineTime);
  // Without source scatter the carried positions stay; RefreshScatter would zero them.
  if (s.applySourceScatter) RefreshScatter(system, s);
}

}  // namespace detail

// --- Creation ---

ParticleEngineSystem& ParticleEngineSystem::CreateSystemObject(const std::string& name,
                                                               engine::AssetRef<engine::Material> material,
                                                               engine::Vector3 position,
                                                               engine::Quaternion rotation) {
  // Only makes and places the object: the pool, the arrays and the system's id come from
  // InitializeSystem, which the caller must run on the result. A missing prefab or component
  // throws.
  engine::Ref<engine::GameObject> go = ParticleEngineApi::LoadAndInstantiate(SystemPrefabName);
  if (!go) throw engine::MissingReferenceError("the particle system prefab is missing");
  engine::Ref<ParticleEngineSystem> ref = go->GetComponent<ParticleEngineSystem>();
  if (!ref) throw engine::MissingReferenceError("the particle system prefab has no ParticleEngineSystem");
  ParticleEngineSystem& system = *ref;
  system.systemGameObject = go;
  go->name = name;
  system.particleSystem = go->GetComponent<engine::ParticleSystem>();
  system.systemRenderer = go->GetComponent<engine::Renderer>();
  system.particleRenderer = system.systemRenderer.As<engine::ParticleSystemRenderer>();
  system.systemTransform = &go->transform();
  // A new system is its own source, so its particles come from its own transform until another
  // source is set.
  system.sourceTransform = system.systemTransform;
  system.sourceMode = ParticleSourceMode::Transform;
  engine::Transform& t = go->transform();
  t.set_position(position);
  t.set_rotation(rotation);
  if (ParticleEngineApi::instance && ParticleEngineApi::instance->groupSystems && !t.parentPtr())
    t.SetParent(ParticleEngineApi::managerTransform.Get());
  // The given material only fills a gap: a shared material that the prefab already has wins.
  // SetMaterial, in contrast, replaces it.
  if (system.systemRenderer && !system.systemRenderer->sharedMaterial())
    system.systemRenderer->set_sharedMaterial(std::move(material));
  return system;
}

// Makes a fresh system state around particleCount, which must be set before the call. It needs
// particleSystem, which CreateSystemObject fills in. States added earlier are dropped. The pool
// itself is made by SetParticleCount near the end, whose array rebuild may still be running when
// this returns.
void ParticleEngineSystem::InitializeSystem(ParticleEngineSystem& system) {
  // A worker item of the system may still be using the arrays that are replaced below.
  system.WaitIdle();
  (void)detail::PoolRefused(system, system.particleCount);
  system.particleArrays = ParticleArrays{};
  system.hasParticleArrays = true;
  system.paint = std::make_shared<PaintSource>();
  system.states.clear();
  system.projection = std::make_shared<ProjectionSource>();
  system.projection->transform = system.systemTransform;
  system.collisionPlanes.clear();
  // A provisional id, kept when there is no engine instance. With an instance and the counter at
  // 4, the system registers under id 4 while the counter goes to 5, then takes the counter's value
  // as its id.
  system.systemId = ParticleEngineApi::systemCounter;
  engine::SystemRandom sizes = ParticleEngineApi::NewGenerator();
  system.particleArrays.size = Floats(system.particleCount, system.sizeMin, system.sizeMax, sizes);
  system.previousParticleCount = system.particleCount;
  // A straight line from 0 at birth to 1 at the end of life: when the curve is used, a particle
  // halfway through its life has half its size.
  system.sizeOverLifetime =
      std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 0, 1, 1));
  engine::ParticleSystem& engineSystem = *system.particleSystem;
  // The engine has to hold the particles before they can be read back into the records.
  engineSystem.Emit(system.particleCount);
  system.particles.resize(static_cast<std::size_t>(std::max(0, system.particleCount)));
  engineSystem.GetParticles(system.particles);
  system.particleArrays.appliedSize = system.particleArrays.size;
  // Cuts the applied sizes to the shorter of records and sizes: 90 records and 100 sizes leave 90.
  system.particleArrays.appliedSize.resize(
      std::min(system.particles.size(), system.particleArrays.size.size()));
  SetParticleCount(system, system.particleCount);
  if (ParticleEngineApi::instance) {
    ++ParticleEngineApi::systemCounter;
    ParticleEngineApi::instance->Register(system);  // once, even though Awake registered it too
    system.systemId = ParticleEngineApi::systemCounter;
  }
}

ParticleEngineSystem& ParticleEngineSystem::CreateSystemFromArrays(
    const std::vector<engine::AssetRef<engine::Texture2D>>& textures, const std::string& name,
    engine::AssetRef<engine::Material> material, engine::Vector3 position, engine::Quaternion rotation,
    engine::Vector3 offset, float scale) {
  // One pool serves all the states, so it is sized for the image with the most pixels: 64 by 64
  // and 100 by 50 give 5000. An empty list gives a system without particles or states.
  int largest = 0;
  for (const auto& texture : textures) {
    // Checked for each texture before the system object exists, so a null one throws without
    // leaving a half-built system behind.
    if (!texture) throw engine::ArgumentNullError("the state needs a texture");
    PointCloudSource::RequireMemoryFor(*texture, std::string(StateTextureName));  // before anything is made
    largest = std::max(largest, texture->width() * texture->height());
  }
  return detail::MakeSystemOrRefuse(
      fmt::format("the system '{}' of {} particles", name, largest),
      [&]() -> ParticleEngineSystem& {
        // The material is moved out of the parameter, so this callable can pass it on only once.
        return CreateSystemObject(name, std::move(material), position, rotation);
      },
      [&](ParticleEngineSystem& system) {
        system.WaitIdle();
        system.particleCount = largest;  // the pool holds the largest image
        system.particles.assign(static_cast<std::size_t>(system.particleCount), Particle{});
        system.hasParticles = true;
        InitializeSystem(system);
        // The states come after InitializeSystem because that clears the list.
        for (const auto& texture : textures) {
          auto state = std::make_shared<PointCloudSource>();
          state->ConstructFromTexture(texture, std::string(StateTextureName), nullptr, scale, offset);
          system.states.push_back(std::move(state));
        }
      });
}

// --- The pool ---

// The engine records are replaced at once and the arrays rebuilt as a worker item of the system,
// after every earlier item of the system. The count cache is stored here, when the rebuild is
// queued, so that later updates do not queue the same rebuild again.
void ParticleEngineSystem::SetParticleCount(ParticleEngineSystem& system, int count) {
  // The wait comes first because the records are replaced on this thread while an earlier item
  // could still be writing them.
  system.WaitIdle();
  count = std::max(0, count);
  if (detail::PoolRefused(system, count)) return;
  system.particleCount = count;
  // None of the old records survive a resize, even to the same count. Without an engine particle
  // system they stay default ones.
  system.particles.assign(static_cast<std::size_t>(count), Particle{});
  system.hasParticles = true;
  if (system.particleSystem) {
    system.particleSystem->Emit(count);
    system.particleSystem->GetParticles(system.particles);
  }
  system.previousParticleCount = count;
  system.isSettingUp = false;
  QueueRebuild(system, count);
}

void ParticleEngineSystem::QueueRebuild(ParticleEngineSystem& system, int count) {
  // The worker item shares ownership of the input, which therefore outlives this call.
  auto input = std::make_shared<detail::RebuildInput>();
  input->count = count;
  // The item works from a snapshot of the settings, so a script that changes them after this point
  // does not affect a rebuild already queued.
  input->settings = system;
  input->settings.DetachShared();
  input->engineTime = ParticleEngineApi::engineTime;
  input->parkingPosition = ParticleEngineApi::parkingPosition;
  // The generators are taken on the queueing thread and in this fixed order; another order would
  // give each quantity a different seed and so other values.
  input->sizes = ParticleEngineApi::NewGenerator();
  input->rotations = ParticleEngineApi::NewGenerator();
  input->speeds = ParticleEngineApi::NewGenerator();
  input->velocities = ParticleEngineApi::NewGenerator();
  input->localVelocities = ParticleEngineApi::NewGenerator();
  // Cleared before the item is handed over: cleared afterwards, it could overwrite the true that a
  // quickly finished item has already set, and the system would look busy for good.
  system.calculationIdle = false;
  ParticleEngineApi::RunPass(system, static_cast<std::size_t>(std::max(0, count)), [&system, input] {
    // A destructor sets the flag, so the system becomes idle again even if the rebuild leaves by
    // an exception.
    struct IdleAtExit {
      ParticleEngineSystem& s;
      ~IdleAtExit() { s.calculationIdle = true; }
    } idle{system};
    detail::RebuildArrays(system, *input);
  });
}

// --- Range re-draws ---

void ParticleEngineSystem::SetSize(ParticleEngineSystem& system, float size) {
  // The uniform size is not written to the size range or its cache, so the next draw of sizes,
  // such as a pool rebuild, replaces it with values from the range.
  system.WaitIdle();
  std::fill(system.particleArrays.size.begin(), system.particleArrays.size.end(), size);
  for (Particle& p : system.particles) p.startSize = size;
}

void ParticleEngineSystem::SetSizeRange(ParticleEngineSystem& system, float min, float max) {
  system.WaitIdle();
  (void)detail::PoolRefused(system, system.particleCount);
  engine::SystemRandom generator = ParticleEngineApi::NewGenerator();
  // particleCount is read after PoolRefused, which may have put it back to the kept pool's count;
  // that is why its result can be ignored and the draw still goes ahead. The other range setters
  // work the same way.
  detail::DrawSizes(system, system.particleCount, min, max, generator);
  // DrawSizes has stored the same bounds in the caches, so setting and cache agree when this
  // returns.
  system.sizeMin = min;
  system.sizeMax = max;
}

// Besides the new range, this turns every particle to its new initial angle at once, through
// DrawInitialRotations.
void ParticleEngineSystem::SetInitialRotationRange(ParticleEngineSystem& system, float min, float max) {
  system.WaitIdle();
  (void)detail::PoolRefused(system, system.particleCount);
  engine::SystemRandom generator = ParticleEngineApi::NewGenerator();
  detail::DrawInitialRotations(system, system.particleCount, min, max, generator);
  system.initialRotationMin = min;
  system.initialRotationMax = max;
}

// Also puts the current rotations back to the initial ones, through DrawRotationSpeeds.
void ParticleEngineSystem::SetRotationSpeedRange(ParticleEngineSystem& system, float min, float max) {
  system.WaitIdle();
  (void)detail::PoolRefused(system, system.particleCount);
  engine::SystemRandom generator = ParticleEngineApi::NewGenerator();
  detail::DrawRotationSpeeds(system, system.particleCount, min, max, generator);
  system.rotationSpeedMin = min;
  system.rotationSpeedMax = max;
}

// Particles in flight keep their present velocity, since only the initial velocities are drawn
// again.
void ParticleEngineSystem::SetInitialVelocityRange(ParticleEngineSystem& system, engine::Vector3 min,
                                                   engine::Vector3 max) {
  system.WaitIdle();
  (void)detail::PoolRefused(system, system.particleCount);
  engine::SystemRandom generator = ParticleEngineApi::NewGenerator();
  detail::DrawInitialVelocities(system, system.particleCount, min, max, generator);
  system.initialVelocityMin = min;
  system.initialVelocityMax = max;
}

void ParticleEngineSystem::SetInitialLocalVelocityRange(ParticleEngineSystem& system, engine::Vector3 min,
                                                        engine::Vector3 max) {
  system.WaitIdle();
  (void)detail::PoolRefused(system, system.particleCount);
  engine::SystemRandom generator = ParticleEngineApi::NewGenerator();
  detail::DrawInitialLocalVelocities(system, system.particleCount, min, max, generator);
  system.initialLocalVelocityMin = min;
  system.initialLocalVelocityMax = max;
}

// Belongs to no system: each call takes a new generator, so calls with the same bounds do not
// continue one sequence.
std::vector<float> ParticleEngineSystem::RandomFloats(int count, float min, float max) {
  engine::SystemRandom generator = ParticleEngineApi::NewGenerator();
  return Floats(count, min, max, generator);
}

// --- Small whole-system operations ---

void ParticleEngineSystem::RandomizePositions(ParticleEngineSystem& system, engine::Vector3 min,
                                              engine::Vector3 max) {
  system.WaitIdle();
  // Draws from the same sourceRandom as the source scatter, so a call here changes the scatter
  // drawn later. Only the array is written; the records are left to the update that follows.
  for (engine::Vector3& p : system.particleArrays.position) p = RandomVector3(system.sourceRandom, min, max);
  UpdateSystem(system);
}

void ParticleEngineSystem::TranslateParticles(ParticleEngineSystem& system, engine::Vector3 offset) {
  system.WaitIdle();
  // Shifts the engine records only. The position array keeps the old places, and a pass that steps
  // a particle writes its record from that array, so the shift lasts until then.
  for (Particle& p : system.particles) p.position += offset;
}

void ParticleEngineSystem::SetAlpha(ParticleEngineSystem& system, float alpha) {
  system.WaitIdle();
  // The alpha is clamped to 0..1 and scaled by 255 with the fraction cut off: 0.5 gives 127 and
  // 1.7 gives 255. Like TranslateParticles this changes only the records, and the steady sweep
  // writes its lifetime colour over it.
  const std::uint8_t a = engine::detail::ChannelToByte(alpha);
  for (Particle& p : system.particles) p.startColor.a = a;
}

void ParticleEngineSystem::SetMaterial(ParticleEngineSystem& system,
                                       engine::AssetRef<engine::Material> material) {
  system.systemRenderer->set_sharedMaterial(std::move(material));
}

// The system shares ownership of the state, which goes to the end of the list, so existing indices
// stay valid. A null state throws before the list is changed.
void ParticleEngineSystem::AddState(ParticleEngineSystem& system, std::shared_ptr<PointCloudSource> state) {
  system.WaitIdle();
  if (!state) throw engine::ArgumentNullError("AddState needs a state");
  state->Initialize();
  system.states.push_back(std::move(state));
}

void ParticleEngineSystem::RemoveState(int index) {
  WaitIdle();
  // Besides reporting the misuse, this keeps the remainders below from dividing by zero.
  if (states.empty()) throw engine::IndexOutOfRangeError("RemoveState on a system without states");
  const int count = static_cast<int>(states.size());
  // Wraps the active index into the list and steps one back, stopping at 0. With three states, -1
  // wraps to 2 and gives 1, while 4 wraps to 1 and gives 0. The result is at most count - 2, or 0,
  // so it still fits the shortened list unless the last state goes.
  const int s = std::max(0, ((activeState % count) + count) % count - 1);
  states[static_cast<std::size_t>(s)]->Initialize();
  activeState = s;
  if (index < 0 || index >= count)
    throw engine::IndexOutOfRangeError("state index " + std::to_string(index) + " of " +
                                       std::to_string(count));
  states.erase(states.begin() + index);
}

void ParticleEngineSystem::DestroySystem(ParticleEngineSystem& system) {
  // Clearing first also waits for the worker items, which hold a reference to the system. The
  // object is destroyed at once, so the caller's reference must not be used afterwards.
  ClearParticles(system);
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&system.gameObject()));
}

void ParticleEngineSystem::ClearParticles(ParticleEngineSystem& system) {
  system.WaitIdle();
  // Everything below is dropped only once no worker item can be using it. The arrays are replaced
  // by empty ones and marked as absent, and the engine's own particles are removed too, so that
  // none stay on screen.
  system.isSettingUp = false;
  system.particles.clear();
  system.particleArrays = ParticleArrays{};
  system.hasParticleArrays = false;
  if (system.particleSystem) {
    system.particleSystem->SetParticles(system.particles, 0);
    system.particleSystem->Clear();
  }
}

}  // namespace effects
