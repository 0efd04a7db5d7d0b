#pragma once
// ParticleEngineSystem: the component that turns the engine particle system on its object into a
// particle system of this engine. It carries the settings (ParticleSettings), the per-particle
// arrays, the particle records handed to the engine, the caches that change detection compares
// with, and the run-time flags. Operations on a system are static and take the system first.
//
// Threads. Every worker item of a system (its calculation pass, its count rebuild) runs through
// the system's serial queue, so they never overlap; passes of different systems run in parallel.
// The main thread changes a system's arrays only while the system is idle (WaitIdle first), and
// each pass works on a snapshot of the settings (calculation_work_item.h). Flags a pass writes and
// scripts may read at any time are atomics.
//
// Handlers. Death and Time handlers (and Birth handlers of a pass) run on the pass's worker, while
// the pass holds its system. From there a handler may call, on any system (its own too): Emit,
// EmitDirect, EmitParticle, EmitBurst, EmitBurstDirect, EmitBurstAt, SetEmit, and the manager's
// Emit (both forms) and SetEmit. These are not carried out at once: each goes into the target's
// inbox, posted by the system whose pass runs, and the main thread carries it out at the start of
// the next frame, in the same order for any number of workers; the emits then return -1 (the
// index is not known yet). A handler may also read the record it is handed and MarkParticle its
// own system. Every other operation is for the main thread: one that would wait for another
// system from a handler raises InvalidOperationError instead (waiting there could never end).
//
// Sections: types and references; caches and run-time state; engine messages; creation and pool
// (particle_system_setup.cpp); the per-frame update (particle_system_update.cpp); emission
// (particle_emission.cpp); lifetime orderings (particle_lifetime.cpp); the pass
// (particle_pass.cpp, particle_targets.cpp); preparation (particle_preparation.cpp).

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "effects/core/calculation_work_item.h"
#include "effects/core/particle_arrays.h"
#include "effects/core/particle_inbox.h"
#include "effects/core/particle_settings.h"
#include "effects/sources/point_cloud_source.h"
#include "platform/math/quaternion.h"
#include "platform/math/random.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particle_system_renderer.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/workers/serial_queue.h"

namespace effects {

class ParticleManipulator;
class ParticleEvent;
class ParticleCollisionPlane;
class SystemSnapshot;
class MeshSourceObject;
class SkinnedMeshSourceObject;

class ParticleEngineSystem : public engine::Script, public ParticleSettings {
 public:
  ENGINE_COMPONENT(ParticleEngineSystem)

  ParticleEngineSystem();
  ~ParticleEngineSystem() override;

  // --- Sources and references ---
  std::vector<std::shared_ptr<PointCloudSource>> states;
  engine::Ref<engine::Transform> sourceTransform;
  std::shared_ptr<PaintSource> paint;            // main thread only; passes read the preparation's copy
  std::shared_ptr<ProjectionSource> projection;  // the same
  // The mesh and skinned-mesh sources (sources/mesh_source.h); replaced whole, on the main thread.
  std::shared_ptr<MeshSourceObject> meshSource;
  std::shared_ptr<SkinnedMeshSourceObject> skinnedMeshSource;
  ParticleArrays particleArrays;
  bool hasParticleArrays = true;  // false after ClearParticles, until the next rebuild
  std::vector<Particle> particles;
  // `particles` exists: a system from a prefab or a scene has it (maybe empty); one added by code
  // has none until its pool is made.
  bool hasParticles = false;
  bool loadSnapshotOnStart = false;
  int snapshotOnStart = 0;
  bool isSnapshot = false;
  engine::Ref<engine::ParticleSystem> particleSystem;
  int systemId = 0;
  engine::Ref<engine::GameObject> systemGameObject;
  engine::Ref<engine::Transform> systemTransform;
  engine::Ref<engine::Renderer> systemRenderer;
  engine::Ref<engine::ParticleSystemRenderer> particleRenderer;
  std::vector<engine::Ref<ParticleEngineSystem>> eventSenders;
  // Event delivery for this system's particles; empty until the events module installs one.
  ParticleEventSink eventSink;
  ParticleInbox inbox;
  std::vector<std::shared_ptr<ParticleManipulator>> manipulators;  // local manipulators
  std::vector<std::shared_ptr<ParticleEvent>> events;
  std::vector<std::shared_ptr<ParticleCollisionPlane>> collisionPlanes;
  std::vector<std::shared_ptr<SystemSnapshot>> snapshots;
  bool snapshotTransition = false;
  int transitionEase = 0;  // 0 linear, 1 ease in, 2 ease out
  float snapshotTransitionTime = 1.0f;
  std::shared_ptr<ParticleArrays> snapshotArrays;  // on a snapshot holder
  float snapshotTime = 0;                          // on a snapshot holder

  // --- Caches and run-time state ---
  bool isSettingUp = false;
  int previousParticleCount = -1;
  float previousEmissionFraction = 1.0f;
  bool calculationPending = false;
  std::atomic<bool> emissionResumed{true};
  bool stretchedRendering = false;
  float previousSizeMin = 0, previousSizeMax = 0;
  float previousInitialRotationMin = 0, previousInitialRotationMax = 0;
  float previousRotationSpeedMin = 0, previousRotationSpeedMax = 0;
  engine::Vector3 previousInitialVelocityMin, previousInitialVelocityMax;
  engine::Vector3 previousInitialLocalVelocityMin, previousInitialLocalVelocityMax;
  float previousLifetime = 0;
  bool emitApplied = true;
  float emitStopTime = 0;
  std::atomic<bool> deactivatePending{false};
  int colorIndexCounter = 0;
  // The system's generators, drawn from the engine's seed stream when it wakes.
  engine::SystemRandom random{0};
  engine::SystemRandom orderingRandom{0};
  engine::SystemRandom sourceRandom{0};
  float lastPrepareTime = 0;
  float prepareDeltaTime = 0;
  int previousActiveState = 0;
  float emitStartTime = 0;
  std::atomic<bool> emissionFinished{false};
  std::atomic<int> firstFinishedIndex{-1};
  std::mutex calculationLock;  // held by a pass for its whole loop
  std::atomic<bool> calculationIdle{true};
  bool isLoadingSnapshot = false;
  bool isReady = false;
  bool snapshotLoadingBlocked = false;
  bool isBooting = false;
  std::uint64_t postCounter = 0;  // orders this system's posts into inboxes
  bool writeBackPending = false;  // the update's write-back is still to come
  // The write-back runs at the head of the queued pass and has not finished (set on the main
  // thread, cleared by whichever thread runs it).
  std::atomic<bool> writeBackQueued{false};

  // --- Engine messages ---
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

  // The creation number: it orders this system's posts into inboxes and keys its per-system
  // values in global manipulators.
  [[nodiscard]] int serialNumber() const noexcept { return serialNumber_; }
  // The system's serial queue (every worker item of this system).
  engine::SerialQueue& queue() noexcept { return queue_; }
  // Blocks until no item of this system is queued or running (main thread). From this system's
  // own item it returns at once; from another system's item it raises InvalidOperationError.
  void WaitIdle();
  // Posts a particle into `target`'s inbox, in this system's post order (any thread that owns
  // this system: its pass, or the main thread while it is idle).
  void PostEmission(ParticleEngineSystem& target, engine::Vector3 position, engine::Vector3 velocity,
                    engine::Color32 color);
  // Posts any request into `target`'s inbox, in this system's post order (as PostEmission).
  void PostRequest(ParticleEngineSystem& target, EmitRequest request);
  // Carries out a request taken from this system's inbox (main thread).
  void CarryOut(const EmitRequest& request);
  // The system whose worker item (pass, rebuild, blend) runs on the calling thread, with the
  // handlers it calls; none outside them.
  [[nodiscard]] static ParticleEngineSystem* RunningItemSystem() noexcept;
  // Marks the calling thread as running an item of `system` for its lifetime.
  class ItemScope {
   public:
    explicit ItemScope(ParticleEngineSystem& system) noexcept;
    ~ItemScope();
    ItemScope(const ItemScope&) = delete;
    ItemScope& operator=(const ItemScope&) = delete;

   private:
    ParticleEngineSystem* previous_;
  };

  // Copies this system's settings into `target` (particle_settings_copy.cpp): values and shared
  // curves are assigned, the gradient copied key by key, states copied. A system without a
  // lifetime gradient copies the motion group only.
  void CopySettingsTo(ParticleEngineSystem& target) const;

  // --- Snapshots (snapshots/system_snapshot.cpp) ---
  // Saves under SnapshotNamePrefix + (the number of snapshots + 1), or under `name`.
  void SaveSnapshot();
  void SaveSnapshot(const std::string& name);
  // Loads the snapshot at index modulo the count, or the first of that name.
  void LoadSnapshot(int index);
  void LoadSnapshot(const std::string& name);
  void CopySnapshotsTo(ParticleEngineSystem& target);
  // Easing: 2 ease in, 3 ease out (clamped to 0..1), any other type t itself.
  [[nodiscard]] static float Ease(int type, float t);

  // --- Creation, pool and small operations (particle_system_setup.cpp) ---
  static ParticleEngineSystem& CreateSystemObject(const std::string& name,
                                                  engine::AssetRef<engine::Material> material,
                                                  engine::Vector3 position, engine::Quaternion rotation);
  static void InitializeSystem(ParticleEngineSystem& system);
  static ParticleEngineSystem& CreateSystemFromArrays(
      const std::vector<engine::AssetRef<engine::Texture2D>>& textures, const std::string& name,
      engine::AssetRef<engine::Material> material, engine::Vector3 position, engine::Quaternion rotation,
      engine::Vector3 offset, float scale);
  static void SetParticleCount(ParticleEngineSystem& system, int count);
  static void SetSize(ParticleEngineSystem& system, float size);
  static void SetSizeRange(ParticleEngineSystem& system, float min, float max);
  static void SetInitialRotationRange(ParticleEngineSystem& system, float min, float max);
  static void SetRotationSpeedRange(ParticleEngineSystem& system, float min, float max);
  static void SetInitialVelocityRange(ParticleEngineSystem& system, engine::Vector3 min, engine::Vector3 max);
  static void SetInitialLocalVelocityRange(ParticleEngineSystem& system, engine::Vector3 min,
                                           engine::Vector3 max);
  // `count` values min + (max - min) x next double of a new generator.
  [[nodiscard]] static std::vector<float> RandomFloats(int count, float min, float max);
  static void RandomizePositions(ParticleEngineSystem& system, engine::Vector3 min, engine::Vector3 max);
  static void TranslateParticles(ParticleEngineSystem& system, engine::Vector3 offset);
  static void SetAlpha(ParticleEngineSystem& system, float alpha);
  static void SetMaterial(ParticleEngineSystem& system, engine::AssetRef<engine::Material> material);
  static void AddState(ParticleEngineSystem& system, std::shared_ptr<PointCloudSource> state);
  // A state built from the pixels of `texture`; with depth, its points pushed back along -z by the
  // brightness of `depth` times `depthAmount` (sources/point_cloud_factory.cpp).
  static void AddTextureState(ParticleEngineSystem& system,
                              const engine::AssetRef<engine::Texture2D>& texture, const std::string& name,
                              engine::Ref<engine::Transform> transform, float scale, engine::Vector3 offset);
  static void AddTextureStateWithDepth(ParticleEngineSystem& system,
                                       const engine::AssetRef<engine::Texture2D>& texture,
                                       const engine::AssetRef<engine::Texture2D>& depth,
                                       const std::string& name, engine::Ref<engine::Transform> transform,
                                       float depthAmount, float scale, engine::Vector3 offset);
  // A new initialised paint source, or a new projection source, for the system
  // (sources/ray_source_forwards.cpp).
  static std::shared_ptr<PaintSource> CreatePaint(ParticleEngineSystem& system);
  static std::shared_ptr<ProjectionSource> CreateProjection(ParticleEngineSystem& system);
  // Blends toward a state: mode 0 positions and colours, 1 positions, 2 colours
  // (sources/point_cloud_factory.cpp).
  static void SetParticlePositions(ParticleEngineSystem& system, int stateIndex, int mode, float t);
  static void SetPositionsFromState(ParticleEngineSystem& system, const PointCloudSource& state, int mode,
                                    float t);
  static void SetColorsFromState(ParticleEngineSystem& system, int stateIndex);
  static void SetColor(ParticleEngineSystem& system, engine::Color color);
  void RemoveState(int index);
  static void DestroySystem(ParticleEngineSystem& system);
  static void ClearParticles(ParticleEngineSystem& system);

  // --- Mesh and skinned-mesh sources (sources/mesh_source_operations.cpp) ---
  // A source for the first mesh filter (skinned renderer) under `transform`; without one, the
  // message is logged and the source is returned uninitialised. A stride below 1 is refused.
  static std::shared_ptr<MeshSourceObject> CreateMeshSourceObject(engine::Transform& transform);
  static std::shared_ptr<SkinnedMeshSourceObject> CreateSkinnedMeshSourceObject(engine::Transform& transform);
  static std::shared_ptr<SkinnedMeshSourceObject> CreateSkinnedMeshSourceObject(engine::Transform& transform,
                                                                                int stride);
  // Skins the source's current mesh on a worker and publishes the result as its vertices.
  static void PrepareSkinnedMesh(SkinnedMeshSourceObject& source, bool updateNormals);
  // Blends every particle record toward its vertex (j mod count) skinned by the current bones.
  static void SetPositionsFromSkinnedMesh(ParticleEngineSystem& system, const SkinnedMeshSourceObject& source,
                                          float t);
  // A copy of the vertices (normals) of the mesh now in the source's filter.
  [[nodiscard]] static std::vector<engine::Vector3> GetMeshVertices(MeshSourceObject& source);
  [[nodiscard]] static std::vector<engine::Vector3> GetMeshNormals(MeshSourceObject& source);
  // Fills `positions` (resized to the vertex count) with the vertices in world space.
  static std::vector<engine::Vector3>& GetMeshWorldVertices(std::vector<engine::Vector3>& positions,
                                                            MeshSourceObject& source);

  // --- The per-frame update (particle_system_update.cpp) ---
  static void UpdateSystem(ParticleEngineSystem& system);
  // Hands `particles` to the engine particle system (when set up, calculating and not empty).
  static void WriteBackParticles(ParticleEngineSystem& system);
  // The engine particle system the write-back would hand the records to, or null when it would not.
  [[nodiscard]] static engine::ParticleSystem* WriteBackTarget(ParticleEngineSystem& system);

  // --- Emission and birth (particle_emission.cpp) ---
  // Switches to the Script mode, emits one particle and activates the object; returns its index.
  int Emit(engine::Color32 color, engine::Vector3 position, engine::Vector3 velocity);
  int EmitDirect(engine::Color32 color, engine::Vector3 position, engine::Vector3 velocity) {
    return EmitParticle(color, position, velocity);
  }
  // Writes the next particle of the pool; returns its index (-1 on an empty pool, with a warning).
  // From a handler on a worker, these emits and SetEmit are deferred (see Handlers above).
  int EmitParticle(engine::Color32 color, engine::Vector3 position, engine::Vector3 velocity);
  void EmitBurst(int count, engine::Color32 color, engine::Vector3 position, engine::Vector3 velocityMin,
                 engine::Vector3 velocityMax);
  void EmitBurstDirect(int count, engine::Color32 color, engine::Vector3 position,
                       engine::Vector3 velocityMin, engine::Vector3 velocityMax);
  void EmitBurstAt(int count, engine::Color32 color, engine::Vector3 positionMin, engine::Vector3 positionMax,
                   engine::Vector3 velocityMin, engine::Vector3 velocityMax);
  static void SetEmit(ParticleEngineSystem& system, bool emit);
  static void SetEmitFlags(ParticleEngineSystem& system, bool value, bool restart);
  void MarkParticle(int index);
  // Gives particle i its birth values, reading `settings` (the system's own on the main thread,
  // the pass's snapshot on a worker).
  static void InitializeParticle(ParticleEngineSystem& system, const ParticleSettings& settings,
                                 const BirthContext& context, bool stretched, int i,
                                 engine::SystemRandom& generator);
  [[nodiscard]] static float RandomRange(engine::SystemRandom& generator, float min, float max);
  [[nodiscard]] static engine::Vector3 RandomVector3(engine::SystemRandom& generator, engine::Vector3 min,
                                                     engine::Vector3 max);
  [[nodiscard]] bool IsEmitting() const noexcept { return !emissionFinished.load(); }
  [[nodiscard]] bool IsSettingUp() const noexcept { return isSettingUp; }

  // --- Lifetime orderings and resets (particle_lifetime.cpp) ---
  static void SetLifetimeOrdering(ParticleEngineSystem& system, LifetimeOrdering ordering, float lifetime);
  static void ResetEmissionFlags(ParticleEngineSystem& system);
  static void ResetLifetimes(ParticleEngineSystem& system);
  static void RestartLifetimes(ParticleEngineSystem& system);
  [[nodiscard]] static engine::Color32 GetLifetimeColor(const ParticleEngineSystem& system, float t);
  static void ApplyLifetimeColor(ParticleEngineSystem& system, float t);
  static void RefreshLifetimeColors(ParticleEngineSystem& system);

  // --- The calculation pass (particle_pass.cpp) ---
  static void CalculateParticles(const CalculationWorkItem& item);
  static void StartPendingCalculation(ParticleEngineSystem& system);
  [[nodiscard]] static float SignedAngle(engine::Vector3 from, engine::Vector3 to, engine::Vector3 axis);

  // --- Preparation and dispatch (particle_preparation.cpp) ---
  static void PrepareCalculation(ParticleEngineSystem& system);
  static void ParkParticles(ParticleEngineSystem& system, bool applyNow, engine::Vector3 point);
  static void RefreshParticlePass(ParticleEngineSystem& system);
  [[nodiscard]] static engine::Vector3 ScaleVector(engine::Vector3 v, engine::Vector3 w);
  [[nodiscard]] static engine::Vector3 ScaleProductByQuotient(int a, int b, engine::Vector3 v,
                                                              engine::Vector3 w);
  [[nodiscard]] static engine::Vector3 ScaleByQuotient(int a, int b, engine::Vector3 v);
  [[nodiscard]] static engine::Vector3 RandomVector(engine::SystemRandom& generator, engine::Vector3 min,
                                                    engine::Vector3 max);

 private:
  engine::Coroutine StartUpRoutine();
  engine::Coroutine InvisibleRoutine();
  // From inside a worker item: posts the request into this system's inbox and returns true.
  bool DeferredFromItem(const EmitRequest& request);
  void TakeReferences();
  static void QueueRebuild(ParticleEngineSystem& system, int count);

  engine::SerialQueue queue_;
  int serialNumber_;  // creation order, for the inbox's drain order
};

// A system type derived from ParticleEngineSystem that behaves exactly as its base.
class DerivedParticleEngineSystem final : public ParticleEngineSystem {
 public:
  ENGINE_COMPONENT(DerivedParticleEngineSystem)
};

}  // namespace effects
