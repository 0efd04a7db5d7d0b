/*
 * Keeps the particle engine's clock, its list of systems and its random seeds, drives the frame,
 * and creates systems from settings, textures, meshes or prefabs. Each Update waits for the
 * previous passes, updates the global manipulators, carries out the emissions deferred by handlers
 * and then updates the systems. Their passes reach the serial queues through
 * RunPassAfterWriteBack, which may put the copy of the particles at the head of the pass; Update
 * waits for those copies, not for the passes, and then advances the clock. The clock and the
 * manager references are static, and OnEnable must run before the look-ups find anything.
 */
#include "effects/core/particle_engine_api.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>

#include "effects/core/memory_guard.h"
#include "effects/manipulators/particle_manipulator.h"
#include "effects/sources/point_cloud_factory.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/render/shader.h"
#include "platform/runtime/log.h"
#include "platform/scene/resources.h"
#include "platform/workers/shared_blocks.h"
#include "platform/workers/spin.h"

namespace effects {

engine::Ref<ParticleEngineApi> ParticleEngineApi::instance;

namespace {

// The start is taken from the process-wide seed source at the stream's first use (after a reset:
// its first use since).
struct SeedStream {
  // Taken by the functions that use the stream, not by StartIfNew, which relies on its caller
  // holding it.
  std::mutex mutex;
  // Empty until the stream is first used. Kept apart from `seeds` so that RestartSeeds can go back
  // to the same beginning.
  std::optional<int> start;
  engine::SystemRandom seeds{0};

  void StartIfNew() {
    if (start) return;
    start = engine::SystemRandom().Next();
    seeds = engine::SystemRandom(*start);
  }
};

SeedStream& Seeds() {
  static SeedStream stream;
  return stream;
}

}  // namespace

// Each generator is seeded with the next number of the stream, so the order in which generators
// are asked for decides what each one produces. The third request after a RestartSeeds gets the
// same seed every time until ResetStatics drops the start.
engine::SystemRandom ParticleEngineApi::NewGenerator() {
  SeedStream& stream = Seeds();
  std::lock_guard lock(stream.mutex);
  stream.StartIfNew();
  return engine::SystemRandom(stream.seeds.Next());
}

void ParticleEngineApi::RestartSeeds() {
  SeedStream& stream = Seeds();
  std::lock_guard lock(stream.mutex);
  stream.StartIfNew();
  stream.seeds = engine::SystemRandom(*stream.start);
}

// Shared by the array and shuffle helpers below and not locked, so it must not be used from two
// threads at once.
engine::SystemRandom& ParticleEngineApi::random() {
  static engine::SystemRandom generator{0};  // replaced at every start-up
  return generator;
}

void ParticleEngineApi::ResetStatics() {
  engineTime = 0;
  lastTimeUpdated = 0;
  lastRealTime = 0;
  engineDeltaTime = 0;
  timeScale = 1.0f;
  parkingPosition = {0, 100000, 0};
  skinnedRefreshInterval = 1;
  minimumCollisionVelocity = 0.01f;
  inlinePassParticles = kInlinePassParticles;
  instance = nullptr;
  managerTransform = nullptr;
  managerGameObject = nullptr;
  {
    SeedStream& stream = Seeds();
    std::lock_guard lock(stream.mutex);
    // Clearing the start is enough: the old `seeds` stays until StartIfNew sees no start and
    // replaces both.
    stream.start.reset();
  }
  random() = engine::SystemRandom{0};  // drawn from the stream at the next start-up
  systemCounter = 0;
  versionText = std::string(EngineVersionText);
  versionSuffix.clear();
}

// --- Clock ---

void ParticleEngineApi::ResetTime() {
  // Starts the engine clock level with the scene time and with no elapsed step, so the first
  // AdvanceTime counts only from here.
  const float now = engine::Time::timeSinceLevelLoad();
  engineDeltaTime = 0;
  engineTime = now;
  lastTimeUpdated = now;
  lastRealTime = now;
}

// The scale applies to the scene time that passed since the last advance, so any time scale
// (slow motion, fast forward, a pause) runs the clock steadily; the scene time is kept apart
// from the engine time for that.
void ParticleEngineApi::AdvanceTime() {
  const float now = engine::Time::timeSinceLevelLoad();
  // With timeScale 0.5, a scene step from 10.0 to 10.1 moves an engine time of 4.0 to 4.05 and
  // gives a delta of 0.05. lastRealTime holds scene time and lastTimeUpdated engine time; mixing
  // them would break the clock as soon as the scale is not 1.
  engineTime = engineTime + (now - lastRealTime) * timeScale;
  lastRealTime = now;
  engineDeltaTime = engineTime - lastTimeUpdated;
  lastTimeUpdated = engineTime;
}

// --- Frame loop and start-up ---

void ParticleEngineApi::OnEnable() {
  instance = this;
  managerTransform = &transform();
  managerGameObject = &gameObject();
  StartUp();
}

void ParticleEngineApi::StartUp() {
  RestartSeeds();
  // The shared generator takes the first seed after the restart, before any system created later
  // asks for one, so it repeats from one start-up to the next.
  random() = NewGenerator();
  ResetTime();
  // Dead entries go before the numbering, which leaves the ids without gaps: three live systems
  // get 0, 1 and 2, and the counter stands at 3.
  std::erase_if(particleSystems, [](const engine::Ref<ParticleEngineSystem>& s) { return !s; });
  for (std::size_t i = 0; i < particleSystems.size(); ++i) particleSystems[i]->systemId = static_cast<int>(i);
  systemCounter = static_cast<int>(particleSystems.size());
}

// The previous frame's passes are all waited for first, so what the inboxes hold and what each
// system writes back never depend on how fast the workers were. One failing system is logged and
// the others still update; the clock always advances.
void ParticleEngineApi::Update() {
  // Declared first and so destroyed last: the clock moves after the write-backs are finished, also
  // when a missing manipulator throws on the way.
  struct AdvanceAtExit {
    ~AdvanceAtExit() { AdvanceTime(); }
  } advance;
  WaitForSystems();
  for (const std::shared_ptr<ParticleManipulator>& m : manipulators) {
    if (!m) throw engine::MissingReferenceError("a global manipulator entry is missing");
    m->Update();
  }
  // Carried out while the systems are idle and before their updates, so an emission asked for in
  // the last passes is already in the pool when this frame's passes are prepared.
  DrainInboxes();
  const int frame = engine::Time::frameCount();
  // A copy, because an update can run code that registers or removes systems, and that would
  // invalidate the loop. A system added meanwhile waits for the next frame.
  const std::vector<engine::Ref<ParticleEngineSystem>> systems = particleSystems;
  // The write-backs go with the passes and are all waited for here, however the loop ends.
  struct WriteBacksAtExit {
    std::vector<ParticleEngineSystem*> queued;
    // Only while this pointer is set may RunPassAfterWriteBack move a copy into the queue, since
    // only then is somebody bound to wait for it. The destructor clears it before waiting.
    WriteBacksAtExit() { queuedWriteBacks_ = &queued; }
    ~WriteBacksAtExit() {
      queuedWriteBacks_ = nullptr;
      FinishWriteBacks(queued);
    }
  } writeBacks;
  for (const engine::Ref<ParticleEngineSystem>& ref : systems) {
    ParticleEngineSystem* s = ref.Get();
    if (!s || s->isSnapshot || !s->particleSystem || !s->systemGameObject ||
        !s->systemGameObject->activeInHierarchy())
      continue;
    // An updateRate of 3 updates on frames 0, 3, 6 and so on; the max turns 0 or a negative rate
    // into every frame and avoids a division by zero.
    if (frame % std::max(1, s->updateRate) != 0) continue;
    try {
      ParticleEngineSystem::UpdateSystem(*s);
    } catch (const engine::ScriptError& e) {
      engine::Debug::LogError(s->name() + ": " + e.TypeName() + ": " + e.what());
    }
  }
}

void ParticleEngineApi::Register(ParticleEngineSystem& system) {
  // A system registering again keeps its one entry; a second would update it twice a frame.
  const bool listed =
      std::any_of(particleSystems.begin(), particleSystems.end(),
                  [&](const engine::Ref<ParticleEngineSystem>& s) { return s.Get() == &system; });
  if (!listed) particleSystems.emplace_back(&system);
}

void ParticleEngineApi::Unregister(const ParticleEngineSystem& system) {
  std::erase_if(particleSystems,
                [&](const engine::Ref<ParticleEngineSystem>& s) { return s.Get() == &system; });
}

// One wait for all the systems: the passes no worker has started yet run here meanwhile.
void ParticleEngineApi::WaitForSystems() const {
  std::vector<engine::SerialQueue*> queues;
  queues.reserve(particleSystems.size());
  for (const engine::Ref<ParticleEngineSystem>& s : particleSystems)
    if (ParticleEngineSystem* system = s.Get()) queues.push_back(&system->queue());
  engine::SerialQueue::WaitIdleAll(queues);
}

void ParticleEngineApi::DrainInboxes() const {
  const std::vector<engine::Ref<ParticleEngineSystem>> systems = particleSystems;
  for (const engine::Ref<ParticleEngineSystem>& ref : systems) {
    ParticleEngineSystem* s = ref.Get();
    if (!s || s->inbox.empty()) continue;
    // The limit is the pool size because emissions are written in cyclic order: in a pool of 100,
    // the 101st single emission of a frame would already overwrite the first. An empty pool has a
    // limit of 0.
    const auto most = static_cast<std::size_t>(std::max(0, s->particleCount));
    const InboxBatch batch = s->inbox.TakeAll(most);
    if (batch.dropped > 0)
      engine::Debug::LogWarning(fmt::format(
          "particle system '{}': {} emission requests dropped this frame; it carries out at most {} "
          "a frame, as many as it has particles",
          s->name(), batch.dropped, most));
    for (const EmitRequest& r : batch.requests) s->CarryOut(r);
  }
}

// --- Creation and look-ups ---

std::string ParticleEngineApi::NextSystemName() {
  // Does not advance the counter, so two calls in a row can give the same name.
  return std::string(DefaultSystemNamePrefix) + std::to_string(systemCounter);
}

engine::AssetRef<engine::Material> ParticleEngineApi::DefaultMaterial() {
  return engine::AssetRef<engine::Material>::Make(engine::Shader::Find(DefaultShaderName));
}

ParticleEngineSystem& ParticleEngineApi::CreateSystem() {
  return CreateSystem(NextSystemName(), DefaultMaterial(), engine::Vector3::zero,
                      engine::Quaternion::identity);
}

ParticleEngineSystem& ParticleEngineApi::CreateSystem(const std::string& name,
                                                      engine::AssetRef<engine::Material> material,
                                                      engine::Vector3 position, engine::Quaternion rotation) {
  return detail::MakeSystemOrRefuse(
      fmt::format("the system '{}'", name),
      [&]() -> ParticleEngineSystem& {
        return ParticleEngineSystem::CreateSystemObject(name, std::move(material), position, rotation);
      },
      [](ParticleEngineSystem& system) {
        // The records may not be replaced under a running pass, hence the wait. The pool must have
        // its size before InitializeSystem works on it; a negative count gives an empty pool.
        system.WaitIdle();
        system.particles.assign(static_cast<std::size_t>(std::max(0, system.particleCount)), Particle{});
        system.hasParticles = true;
        ParticleEngineSystem::InitializeSystem(system);
      });
}

ParticleEngineSystem& ParticleEngineApi::CreateSystem(const engine::AssetRef<engine::Texture2D>& texture) {
  return CreateSystem({texture}, NextSystemName(), DefaultMaterial(), engine::Vector3::zero,
                      engine::Quaternion::identity, engine::Vector3::zero, 1.0f);
}

ParticleEngineSystem& ParticleEngineApi::CreateSystem(const engine::AssetRef<engine::Texture2D>& texture,
                                                      const std::string& name,
                                                      engine::AssetRef<engine::Material> material,
                                                      engine::Vector3 position, engine::Quaternion rotation,
                                                      engine::Vector3 offset, float scale) {
  return CreateSystem(std::vector{texture}, name, std::move(material), position, rotation, offset, scale);
}

ParticleEngineSystem& ParticleEngineApi::CreateSystem(
    const std::vector<engine::AssetRef<engine::Texture2D>>& textures) {
  return CreateSystem(textures, NextSystemName(), DefaultMaterial(), engine::Vector3::zero,
                      engine::Quaternion::identity, engine::Vector3::zero, 1.0f);
}

ParticleEngineSystem& ParticleEngineApi::CreateSystem(const engine::AssetRef<engine::Mesh>& mesh,
                                                      const engine::AssetRef<engine::Texture2D>& texture) {
  return CreateSystem(mesh, texture, NextSystemName(), DefaultMaterial(), engine::Vector3::zero,
                      engine::Quaternion::identity, 1.0f, engine::Vector3::zero);
}

// Mind the order of the last two arguments: the mesh forms take scale and then offset, the texture
// forms offset and then scale.
ParticleEngineSystem& ParticleEngineApi::CreateSystem(const engine::AssetRef<engine::Mesh>& mesh,
                                                      const engine::AssetRef<engine::Texture2D>& texture,
                                                      const std::string& name,
                                                      engine::AssetRef<engine::Material> material,
                                                      engine::Vector3 position, engine::Quaternion rotation,
                                                      float scale, engine::Vector3 offset) {
  return CreateSystem(std::vector{mesh}, std::vector{texture}, name, std::move(material), position, rotation,
                      scale, std::vector{offset});
}

ParticleEngineSystem& ParticleEngineApi::CreateSystem(
    const std::vector<engine::AssetRef<engine::Mesh>>& meshes,
    const std::vector<engine::AssetRef<engine::Texture2D>>& textures) {
  // One zero offset is made for each mesh, so the offsets match the meshes in number.
  return CreateSystem(meshes, textures, NextSystemName(), DefaultMaterial(), engine::Vector3::zero,
                      engine::Quaternion::identity, 1.0f, std::vector<engine::Vector3>(meshes.size()));
}

ParticleEngineSystem& ParticleEngineApi::CreateSystem(
    const std::vector<engine::AssetRef<engine::Mesh>>& meshes,
    const std::vector<engine::AssetRef<engine::Texture2D>>& textures, const std::string& name,
    engine::AssetRef<engine::Material> material, engine::Vector3 position, engine::Quaternion rotation,
    float scale, const std::vector<engine::Vector3>& offsets) {
  return PointCloudFactory::CreateSystemWithMeshState(meshes, textures, name, std::move(material), position,
                                                      rotation, scale, offsets);
}

ParticleEngineSystem& ParticleEngineApi::CreateSystem(
    const std::vector<engine::AssetRef<engine::Texture2D>>& textures, const std::string& name,
    engine::AssetRef<engine::Material> material, engine::Vector3 position, engine::Quaternion rotation,
    engine::Vector3 offset, float scale) {
  return ParticleEngineSystem::CreateSystemFromArrays(textures, name, std::move(material), position, rotation,
                                                      offset, scale);
}

engine::Ref<engine::GameObject> ParticleEngineApi::LoadAndInstantiate(std::string_view name) {
  const engine::Prefab prefab = engine::Resources::Load(name);
  if (!prefab) return {};
  engine::Ref<engine::GameObject> go = engine::Object::Instantiate(prefab);
  // The object is named after the resource it was loaded by, folder prefix included;
  // InstantiatePreset shortens the name afterwards.
  if (go) go->name = std::string(name);
  return go;
}

engine::Ref<ParticleEngineSystem> ParticleEngineApi::InstantiateSystemPrefab() {
  engine::Ref<engine::GameObject> go = LoadAndInstantiate(SystemPrefabName);
  return go ? go->GetComponent<ParticleEngineSystem>() : engine::Ref<ParticleEngineSystem>();
}

engine::Ref<ParticleEngineSystem> ParticleEngineApi::InstantiatePreset(const std::string& name) {
  engine::Ref<engine::GameObject> go = LoadAndInstantiate(std::string(PresetFolderPrefix) + name);
  if (!go) throw engine::MissingReferenceError("no preset named '" + name + "'");
  engine::Ref<ParticleEngineSystem> system = go->GetComponent<ParticleEngineSystem>();
  // A preset without a system component is not an error: its object stays in the scene with the
  // folder prefix taken off its name, and the caller gets an empty reference.
  if (!system) {
    if (go->name.find(PresetFolderPrefix) != std::string::npos) go->name.erase(0, PresetFolderPrefix.size());
    return {};
  }
  // Instantiating the manager prefab is expected to set `instance` through OnEnable, so it is
  // tested again below. If there is still no manager, the system is returned without a parent or
  // an id from here.
  if (!instance) LoadAndInstantiate(ManagerPrefabName);
  if (instance) {
    engine::Transform& t = system->transform();
    // A system that already has a parent keeps it; only a root object is gathered under the
    // manager.
    if (instance->groupSystems && !t.parentPtr()) t.SetParent(managerTransform.Get());
    ++systemCounter;
    system->systemId = systemCounter;
  }
  go->name = name;
  return system;
}

void ParticleEngineApi::DestroySystem(ParticleEngineSystem& system) {
  ParticleEngineSystem::DestroySystem(system);
}

engine::Ref<ParticleEngineSystem> ParticleEngineApi::GetSystem(int index) {
  // Tested before the sign of the index, so with no manager or no systems even a negative index
  // gives an empty reference instead of an error.
  if (!instance || instance->particleSystems.empty()) return {};
  if (index < 0) throw engine::IndexOutOfRangeError("system index " + std::to_string(index) + " is negative");
  const auto& list = instance->particleSystems;
  // An index past the end wraps round: with five systems, 7 gives the one at 2. The entry itself
  // can be empty if its system is gone.
  return list[static_cast<std::size_t>(index) % list.size()];
}

// --- Utilities ---

std::vector<engine::Vector3> ParticleEngineApi::RandomVector3Array(int count, engine::Vector3 min,
                                                                   engine::Vector3 max) {
  std::vector<engine::Vector3> out(static_cast<std::size_t>(std::max(0, count)));
  for (engine::Vector3& v : out) v = ParticleEngineSystem::RandomVector3(random(), min, max);
  return out;
}

std::vector<float> ParticleEngineApi::RandomFloatArray(int count, float min, float max) {
  std::vector<float> out(static_cast<std::size_t>(std::max(0, count)));
  for (float& v : out) v = ParticleEngineSystem::RandomRange(random(), min, max);
  return out;
}

void ParticleEngineApi::ShuffleArray(std::vector<int>& values) {
  // Goes from the last element down, swapping each with the one at a drawn index. Lists of fewer
  // than two elements draw nothing and stay as they are.
  for (int i = static_cast<int>(values.size()) - 1; i >= 1; --i) {
    const int j = random().Next(0, i);
    std::swap(values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(j)]);
  }
}

int ParticleEngineApi::IndexOfMax(const std::vector<int>& values) {
  // An empty list also gives 0, so the caller must test for that before using the result as an
  // index. Among equal maxima the first wins.
  if (values.empty()) return 0;
  return static_cast<int>(std::max_element(values.begin(), values.end()) - values.begin());
}

int ParticleEngineApi::CountTransparentPixels(const engine::Texture2D& texture) {
  int n = 0;
  for (const engine::Color32& c : texture.GetPixels32())
    if (c.a == 0) ++n;
  return n;
}

engine::Vector3 ParticleEngineApi::GetPivotOffset(int anchor, int width, int height, float scale) {
  const float w = static_cast<float>(width) * scale;
  const float h = static_cast<float>(height) * scale;
  // Anchors run row by row from the upper left, 0 to 8; others give no offset. For a 100 by 40
  // image at scale 1, anchor 5 is column 2 of row 1 and gives (-100, -20), while anchor 6, the
  // lower left, gives zero.
  if (anchor < 0 || anchor > 8) return engine::Vector3::zero;
  static constexpr float kColumn[3] = {0.0f, -0.5f, -1.0f};  // left, centre, right
  static constexpr float kRow[3] = {-1.0f, -0.5f, 0.0f};     // upper, middle, lower
  return {kColumn[anchor % 3] * w, kRow[anchor / 3] * h, 0.0f};
}

// The item runs marked as the system's, so what its handlers call knows to defer.
void ParticleEngineApi::RunAsync(ParticleEngineSystem& system, std::function<void()> action) {
  // The item holds a plain reference, so the system must stay alive until its queue has run it.
  system.queue().Post([&system, action = std::move(action)] {
    const ParticleEngineSystem::ItemScope scope(system);
    action();
  });
}

void ParticleEngineApi::RunPassAfterWriteBack(ParticleEngineSystem& system, bool writeBack,
                                              std::function<void()> pass) {
  const std::size_t n = system.particles.size();
  engine::ParticleSystem* target = writeBack ? ParticleEngineSystem::WriteBackTarget(system) : nullptr;
  // With no update collecting write-backs, nobody would wait for a queued copy, so it is made on
  // this thread before the pass is started. Without a target there is nothing to copy.
  if (!target || !queuedWriteBacks_) {
    if (target) target->SetParticles(system.particles);
    system.calculationIdle = false;
    return RunPass(system, n, std::move(pass));
  }
  // Both flags and the list entry are set before the item is handed over, because it may run at
  // once. Set afterwards, writeBackQueued could stay true after the copy had ended, and
  // FinishWriteBacks would wait for ever.
  system.calculationIdle = false;
  system.writeBackQueued = true;
  queuedWriteBacks_->push_back(&system);
  RunPass(system, n, [&system, target, pass = std::move(pass)] {
    // However the copy ends the update may go on; one that fails leaves the system idle, as a
    // failed pass does, so it carries on at its next update.
    struct Done {
      ParticleEngineSystem& s;
      bool copied = false;
      ~Done() {
        if (!copied) s.calculationIdle = true;
        // Released only after the copy and calculationIdle are written, so a thread that reads
        // false with acquire sees both. The notification wakes a FinishWriteBacks that has stopped
        // spinning.
        s.writeBackQueued.store(false, std::memory_order_release);
        s.writeBackQueued.notify_all();
      }
    };
    {
      // Its scope ends before pass() is called, so the update is let go as soon as the copy is
      // done. If SetParticles throws, the destructor still drops the flag and the pass is skipped.
      Done done{system};
      target->SetParticles(system.particles);
      done.copied = true;
    }
    pass();
  });
}

void ParticleEngineApi::FinishWriteBacks(const std::vector<ParticleEngineSystem*>& systems) {
  const auto queued = [](const ParticleEngineSystem* s) {
    return s->writeBackQueued.load(std::memory_order_acquire);
  };
  // Begins with the system queued last, the least likely to have been picked up by a worker, so
  // this thread and the workers approach from opposite ends.
  for (auto it = systems.rbegin(); it != systems.rend(); ++it)
    if (queued(*it)) (*it)->queue().RunDrainIfWorkersBusy();
  // Spins for a while on each system, helping with other work meanwhile, and then sleeps on the
  // flag until the item clears it. The flag is tested before helping, so no new work is taken on
  // once the copy is done, and again after it.
  for (ParticleEngineSystem* s : systems)
    if (!engine::SpinUntil(
            [&] {
              if (!queued(s)) return true;
              s->queue().RunDrainIfWorkersBusy();
              engine::HelpWithBlocks();
              return !queued(s);
            },
            engine::kSpinWhileBusy))
      s->writeBackQueued.wait(true, std::memory_order_acquire);
}

void ParticleEngineApi::RunPass(ParticleEngineSystem& system, std::size_t particles,
                                std::function<void()> pass) {
  // With a limit of 500, a pass over 499 particles goes to PostOrRun and one over 500 to RunAsync;
  // a limit of 0 or less sends every pass to RunAsync. Both ways open an ItemScope, so handlers
  // defer their emissions alike.
  if (particles >= static_cast<std::size_t>(std::max(0, inlinePassParticles)))
    return RunAsync(system, std::move(pass));
  system.queue().PostOrRun([&system, pass = std::move(pass)] {
    const ParticleEngineSystem::ItemScope scope(system);
    pass();
  });
}

}  // namespace effects
