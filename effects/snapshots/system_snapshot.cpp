/*
 * Captures the state of a particle system in a hidden holder system and puts it back, at once or
 * through a timed blend. Save makes the holder, captures into it and lists the snapshot. Load may
 * run Transition first, then matches the particle count, applies the snapshot and moves the saved
 * births and deaths to the present engine time. Settings are copied directly once the system is
 * idle, but arrays are copied by queued passes, so Load and Transition wait for idle before they
 * touch the arrays. The flags isLoadingSnapshot and isSettingUp keep two loads from overlapping.
 */
#include "effects/snapshots/system_snapshot.h"

#include <cmath>
#include <numbers>

#include "effects/core/particle_engine_api.h"
#include "platform/math/mathf.h"
#include "platform/object/transform.h"
#include "platform/runtime/log.h"

namespace effects {
namespace {

using engine::Color32;
using engine::Vector3;

// The holder is a scene object that can go away while the snapshot lives, so it is looked up at
// each use and its absence becomes an error.
ParticleEngineSystem& Holder(const SystemSnapshot& snapshot) {
  if (ParticleEngineSystem* h = snapshot.settings.Get()) return *h;
  throw engine::MissingReferenceError("the holder of snapshot '" + snapshot.name + "' is gone");
}

std::shared_ptr<ParticleArrays> CopyArrays(const ParticleArrays& arrays) {
  return std::make_shared<ParticleArrays>(arrays.Clone());
}

// A new hidden holder, out of the manager's list.
engine::Ref<ParticleEngineSystem> MakeHolder() {
  engine::Ref<ParticleEngineSystem> holder = ParticleEngineApi::InstantiateSystemPrefab();
  if (!holder) throw engine::MissingReferenceError("the particle system prefab is missing");
  // With this flag set, SaveSnapshot on the holder only logs a warning.
  holder->isSnapshot = true;
  if (ParticleEngineApi::instance) ParticleEngineApi::instance->Unregister(*holder);
  return holder;
}

// Puts the holder under `parent` and names it like its snapshot.
void PlaceHolder(ParticleEngineSystem& holder, engine::Transform* parent, const std::string& name) {
  if (parent) holder.transform().SetParent(parent);
  holder.gameObject().name = name;
}

engine::Ref<ParticleEngineSystem> MakeHolder(engine::Transform* parent, const std::string& name) {
  engine::Ref<ParticleEngineSystem> holder = MakeHolder();
  PlaceHolder(*holder, parent, name);
  return holder;
}

// Resizes the records and every array to n (main thread, while idle): kept entries stay, new ones
// are empty and parked.
void ResizePool(ParticleEngineSystem& s, int n) {
  // Resizing can move the storage a running pass works on, so the queue has to be empty first.
  s.WaitIdle();
  const auto count = static_cast<std::size_t>(std::max(0, n));
// Expands to one resize per array in EFFECTS_PARTICLE_ARRAYS, so an array added to that list is
// resized here too.
#define EFFECTS_RESIZE_ARRAY(type, name) s.particleArrays.name.resize(count);
  EFFECTS_PARTICLE_ARRAYS(EFFECTS_RESIZE_ARRAY)
#undef EFFECTS_RESIZE_ARRAY
  Particle parked;
  parked.position = ParticleEngineApi::parkingPosition;
  parked.startSize = 0;
  s.particles.resize(count, parked);
  // The engine particle system gets records for the new size, read back into the pool.
  if (s.particleSystem) {
    s.particleSystem->Emit(static_cast<int>(count));
    s.particleSystem->GetParticles(s.particles);
  }
  s.particleCount = s.previousParticleCount = static_cast<int>(count);
}

// Where the transition starts from; grown cyclically to a larger target, the new colours clear.
struct TransitionStart {
  std::vector<Vector3> position;
  std::vector<Color32> color;
  std::vector<float> size;
  std::vector<float> rotation;

  // Growing from 3 to 8 entries fills 3 to 7 with copies of 0, 1, 2, 0, 1. Their alpha starts at
  // 0, so added particles fade in during the blend.
  void Grow(std::size_t n) {
    const std::size_t old = position.size();
    // An empty start has nothing to repeat, and i % old would divide by zero.
    if (old == 0 || n <= old) return;
    position.resize(n);
    color.resize(n);
    size.resize(n);
    rotation.resize(n);
    for (std::size_t i = old; i < n; ++i) {
      position[i] = position[i % old];
      color[i] = color[i % old];
      color[i].a = 0;
      size[i] = size[i % old];
      rotation[i] = rotation[i % old];
    }
  }
};

// One blend step toward the target arrays at t (a worker item of the system).
void Blend(ParticleEngineSystem& s, const TransitionStart& from, const ParticleArrays& to, int targetCount,
           float t) {
  ParticleArrays& a = s.particleArrays;
  const auto target = static_cast<std::size_t>(targetCount);
  // The shortest array bounds the loop, so differing lengths never index past an end.
  const std::size_t n = std::min({s.particles.size(), from.position.size(), a.position.size(),
                                  a.currentColor.size(), a.appliedSize.size(), a.rotation.size()});
  // Saved arrays shorter than the target leave the particles untouched; the zero test also
  // protects the modulo below.
  if (target == 0 || to.position.size() < target || to.currentColor.size() < target ||
      to.appliedSize.size() < target || to.rotation.size() < target)
    return;
  for (std::size_t i = 0; i < n; ++i) {
    // Surplus particles share targets: with 10 particles and a target of 4, particle 9 heads for
    // saved entry 1.
    const std::size_t j = i % target;
    Particle& record = s.particles[i];
    a.position[i] = Vector3::Lerp(from.position[i], to.position[j], t);
    if (!s.copyPositionsBeforeCalculation) record.position = a.position[i];
    Color32 c = Color32::Lerp(from.color[i], to.currentColor[j], t);
    // Surplus particles fade out instead: a starting alpha of 200 is 150 at t = 0.25 and 0 at t =
    // 1, after which Transition cuts them off.
    if (i >= target) c.a = static_cast<std::uint8_t>(engine::Mathf::Lerp(from.color[i].a, 0.0f, t));
    a.currentColor[i] = record.startColor = c;
    a.appliedSize[i] = record.startSize = engine::Mathf::Lerp(from.size[i], to.appliedSize[j], t);
    a.rotation[i] = record.rotation = engine::Mathf::Lerp(from.rotation[i], to.rotation[j], t);
  }
}

engine::Coroutine Transition(ParticleEngineSystem& s, std::shared_ptr<SystemSnapshot> snapshot) {
  ParticleEngineSystem& holder = Holder(*snapshot);
  s.isBooting = false;
  // Load polls this flag and goes on only when it is cleared at the end of this coroutine.
  s.isSettingUp = true;
  s.WaitIdle();
  const float start = ParticleEngineApi::engineTime;
  const float duration = s.snapshotTransitionTime * snapshot->transitionFactor;
  const int target = holder.particleCount;
  // A settings-only snapshot skips the blending, though the loop still runs for the whole
  // duration.
  const bool blend = snapshot->loadMode != 1;
  // The system's own ease is numbered one lower than the codes Ease takes: a system value of 1
  // becomes 2, ease in.
  const int ease = snapshot->transitionEase != 0 ? snapshot->transitionEase : s.transitionEase + 1;
  auto from = std::make_shared<TransitionStart>(
      TransitionStart{s.particleArrays.position, s.particleArrays.currentColor, s.particleArrays.appliedSize,
                      s.particleArrays.rotation});
  // Sharing ownership keeps the saved arrays alive for the queued blends even if the holder goes
  // away meanwhile.
  const std::shared_ptr<const ParticleArrays> to = holder.snapshotArrays;
  // A pool that is too small grows before the blend, while one that is too large shrinks only
  // after it, so the surplus has time to fade.
  if (static_cast<int>(s.particles.size()) < target) {
    from->Grow(static_cast<std::size_t>(target));
    ResizePool(s, target);
  }
  while (ParticleEngineApi::engineTime < start + duration - 0.001f) {
    const float t = ParticleEngineSystem::Ease(ease, (ParticleEngineApi::engineTime - start) / duration);
    // Waits for the blend queued in the previous frame, so the records shown next are complete and
    // not being written.
    s.WaitIdle();
    if (s.particleSystem) s.particleSystem->SetParticles(s.particles);
    if (blend && to)
      ParticleEngineApi::RunPass(s, s.particles.size(),
                                 [&s, from, to, target, t] { Blend(s, *from, *to, target, t); });
    co_await engine::NextFrame{};
  }
  s.WaitIdle();
  // The loop stops just short of the end, so this last step at t = 1 lands exactly on the saved
  // values.
  if (blend && to) Blend(s, *from, *to, target, 1.0f);
  if (static_cast<int>(s.particles.size()) > target) ResizePool(s, target);
  if (s.particleSystem) s.particleSystem->SetParticles(s.particles);
  s.lastPrepareTime = ParticleEngineApi::engineTime;
  s.calculationPending = false;
  s.isSettingUp = false;
}

engine::Coroutine Load(ParticleEngineSystem& s, std::shared_ptr<SystemSnapshot> snapshot) {
  // One load or transition at a time: a second one asked for meanwhile ends at once.
  if (s.isLoadingSnapshot || s.isSettingUp || s.snapshotLoadingBlocked) co_return;
  ParticleEngineSystem& holder = Holder(*snapshot);
  // A zero time or factor, or a system not yet ready, goes straight to the apply below.
  if (s.snapshotTransition && s.snapshotTransitionTime > 0 && snapshot->transitionFactor > 0 && s.isReady &&
      !s.isBooting) {
    s.StartCoroutine(Transition(s, snapshot));
    while (s.isSettingUp) co_await engine::NextFrame{};
  }
  // Another load may have started during the frames spent waiting, so the flags are tested again
  // before this one claims the system.
  if (s.isLoadingSnapshot || s.isSettingUp || s.snapshotLoadingBlocked) co_return;
  s.isLoadingSnapshot = true;
  const int previousCount = s.particleCount;
  // The count is matched before the apply, because the saved arrays are sized for the holder's
  // count.
  if (holder.particleCount != s.particleCount) {
    ParticleEngineSystem::SetParticleCount(s, holder.particleCount);
    co_await engine::NextFrame{};
    while (s.isSettingUp) co_await engine::NextFrame{};
  }
  snapshot->ApplySnapshotAsync(s);
  s.lastPrepareTime = ParticleEngineApi::engineTime;
  s.calculationPending = false;
  s.emissionResumed = false;
  co_await engine::NextFrame{};
  s.WaitIdle();  // the copy of the arrays is done
  if (snapshot->loadMode == 1) {
    if (previousCount != s.particleCount)
      ParticleEngineSystem::SetLifetimeOrdering(s, s.lifetimeOrdering, s.lifetime);
  } else {
    co_await engine::NextFrame{};
    s.WaitIdle();
    // The ages are kept: birth and death move by as much as the engine time did since the capture.
    const float reference = holder.snapshotTime > 0 ? holder.snapshotTime : snapshot->time;
    const float now = ParticleEngineApi::engineTime;
    ParticleArrays& a = s.particleArrays;
    // Example: birth 10 and death 14 captured at 12 become 48 and 52 when loaded at 50, so the
    // particle is still 2 old with 2 left.
    for (std::size_t i = 0; i < a.birth.size() && i < a.death.size(); ++i) {
      a.birth[i] = now + (a.birth[i] - reference);
      a.death[i] = now + (a.death[i] - reference);
    }
    s.lifetime = s.previousLifetime = holder.lifetime;
  }
  s.WaitIdle();
  s.lastPrepareTime = ParticleEngineApi::engineTime;
  s.calculationPending = false;
  s.emissionResumed = false;
  s.isLoadingSnapshot = false;
  s.calculationIdle = true;
  s.isReady = true;
}

// The name is taken by value because the coroutine can outlive the caller's string.
engine::Coroutine Save(ParticleEngineSystem& s, std::string name) {
  auto snapshot = std::make_shared<SystemSnapshot>();
  snapshot->settings = MakeHolder();
  co_await engine::NextFrame{};
  snapshot->CaptureSnapshotAsync(s);
  ParticleEngineSystem& holder = Holder(*snapshot);
  PlaceHolder(holder, s.systemTransform.Get(), name);
  holder.snapshotTime = ParticleEngineApi::engineTime;
  snapshot->name = name;
  snapshot->time = ParticleEngineApi::engineTime;
  snapshot->particleCount = s.particleCount;
  snapshot->lifetime = s.lifetime;
  // Listed only once its settings are captured. The array copy may still be queued, which is why
  // the loading code waits for idle before it reads snapshotArrays.
  s.snapshots.push_back(snapshot);
}

}  // namespace

void SystemSnapshot::CaptureSnapshotAsync(ParticleEngineSystem& system) {
  transformSnapshot.SetTransform(system.systemTransform);
  ParticleEngineSystem& holder = Holder(*this);
  system.WaitIdle();
  system.CopySettingsTo(holder);
  ParticleEngineSystem* target = &holder;
  // The arrays reach the holder only when this pass runs, so the system and the holder must both
  // exist until then.
  ParticleEngineApi::RunPass(system, system.particles.size(), [&system, target] {
    target->snapshotArrays = CopyArrays(system.particleArrays);
  });
}

void SystemSnapshot::ApplySnapshotAsync(ParticleEngineSystem& system) {
  ParticleEngineSystem& holder = Holder(*this);
  system.WaitIdle();
  if (loadMode == 0 || loadMode == 1) holder.CopySettingsTo(system);
  if ((loadMode == 0 || loadMode == 2) && holder.snapshotArrays) {
    std::shared_ptr<const ParticleArrays> arrays = holder.snapshotArrays;
    // The system receives its own clone, so later passes cannot alter the saved arrays and the
    // snapshot can be loaded again.
    ParticleEngineApi::RunPass(system, system.particles.size(),
                               [&system, arrays] { system.particleArrays = arrays->Clone(); });
  }
  if (applyTransform && system.systemTransform) transformSnapshot.ApplyTo(*system.systemTransform);
}

std::shared_ptr<SystemSnapshot> SystemSnapshot::Clone(engine::Transform* parent) const {
  ParticleEngineSystem& from = Holder(*this);
  // This copies the reference to the original's holder too, so settings must be replaced before
  // anything is written through it.
  auto copy = std::make_shared<SystemSnapshot>(*this);
  copy->settings = MakeHolder(parent, name);
  from.CopySettingsTo(*copy->settings);
  // Load measures particle ages from this time, so the copy needs the original's capture time.
  copy->settings->snapshotTime = from.snapshotTime;
  if (from.snapshotArrays) copy->settings->snapshotArrays = CopyArrays(*from.snapshotArrays);
  return copy;
}

// --- The system's snapshot operations ---

void ParticleEngineSystem::SaveSnapshot() {
  SaveSnapshot(std::string(SnapshotNamePrefix) + std::to_string(snapshots.size() + 1));
}

void ParticleEngineSystem::SaveSnapshot(const std::string& snapshotName) {
  if (isSnapshot) {
    engine::Debug::Log(ToString() + ": " + std::string(SnapshotHolderWarning));
    return;
  }
  StartCoroutine(Save(*this, snapshotName));
}

void ParticleEngineSystem::LoadSnapshot(int index) {
  if (snapshots.empty()) {
    engine::Debug::Log(ToString() + ": " + std::string(NoSnapshotsMessage));
    return;
  }
  if (index < 0)
    throw engine::IndexOutOfRangeError("snapshot index " + std::to_string(index) + " is negative");
  // Indices past the end wrap: index 5 with 3 snapshots loads entry 2.
  StartCoroutine(Load(*this, snapshots[static_cast<std::size_t>(index) % snapshots.size()]));
}

void ParticleEngineSystem::LoadSnapshot(const std::string& snapshotName) {
  if (snapshots.empty()) {
    engine::Debug::Log(std::string(SnapshotNotFoundPrefix) + snapshotName + std::string(LogMessageEnd));
    return;
  }
  // The first match wins, so a later snapshot with the same name is not reached by name.
  for (const std::shared_ptr<SystemSnapshot>& s : snapshots)
    if (s->name == snapshotName) {
      StartCoroutine(Load(*this, s));
      return;
    }
}

void ParticleEngineSystem::CopySnapshotsTo(ParticleEngineSystem& target) {
  // A capture still in the queue must store its arrays before Clone looks for them.
  WaitIdle();
  std::vector<std::shared_ptr<SystemSnapshot>> copies;
  for (const std::shared_ptr<SystemSnapshot>& s : snapshots)
    copies.push_back(s->Clone(target.systemTransform.Get()));
  // Replaced only after every clone succeeded, so an exception leaves the target's list as it was.
  target.snapshots = std::move(copies);
}

float ParticleEngineSystem::Ease(int type, float t) {
  // Maps t from 0..1 onto a quarter turn: at t = 0.5, ease in gives about 0.29 and ease out about
  // 0.71.
  constexpr float kQuarter = std::numbers::pi_v<float> / 2.0f;
  switch (type) {
    case 2: return engine::Mathf::Lerp(0.0f, 1.0f, 1.0f - std::cos(t * kQuarter));
    case 3: return engine::Mathf::Lerp(0.0f, 1.0f, std::sin(t * kQuarter));
    default: return t;
  }
}

}  // namespace effects
