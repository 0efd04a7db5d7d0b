#pragma once
// ParticleEngineApi: the particle engine's single manager component and, through its static
// members, the engine's public interface. It owns the engine clock, the list of registered
// systems and the global manipulators; once per frame it waits for the previous frame's passes,
// emits what the inboxes hold, updates every eligible system and advances the clock.
//
// The static state is process-wide (one manager at a time); ResetStatics puts it back (tests).
// Sections: clock; frame loop and start-up; creation and look-ups; utilities; the forwarding
// interface (particle_engine_forwards.cpp).

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "effects/core/particle_engine_names.h"
#include "effects/core/particle_engine_system.h"
#include "platform/object/component.h"
#include "platform/object/prefab.h"

namespace effects {

class ParticleManipulator;
class ParticleEvent;
class ParticleCollisionPlane;
enum class ManipulatorKind : std::int32_t;

class ParticleEngineApi final : public engine::Script {
 public:
  ENGINE_COMPONENT(ParticleEngineApi)

  // --- Static state ---
  static inline std::atomic<float> engineTime{0};  // seconds
  static inline float lastTimeUpdated = 0;         // engineTime after the previous advance
  static inline float lastRealTime = 0;            // scene time at the previous advance
  static inline float engineDeltaTime = 0;
  static inline float timeScale = 1.0f;
  static inline engine::Vector3 parkingPosition{0, 100000, 0};
  static inline int skinnedRefreshInterval = 1;
  static inline float minimumCollisionVelocity = 0.01f;
  // A system with fewer particles runs its pass on the main thread at once: handing it to a
  // worker costs the frame more than such a pass (BM_SmallSystemOnWorker beside 200 us of other
  // main-thread work: at 1024 particles the frame with a worker is longer than inline, from 2048
  // shorter). The help text of --workers and the README name it. 0 sends every pass to the
  // workers.
  static constexpr int kInlinePassParticles = 2048;
  static inline int inlinePassParticles = kInlinePassParticles;
  static engine::Ref<ParticleEngineApi> instance;  // the registered manager
  static inline engine::Ref<engine::Transform> managerTransform;
  static inline engine::Ref<engine::GameObject> managerGameObject;
  static engine::SystemRandom& random();
  // A new generator of the engine (a system's, a re-draw's, the shared one). Its seed comes from
  // the engine's seed stream, which every manager start-up restarts from the same value (taken
  // from the process-wide seed source at the stream's first use, so the run's seed decides it): a
  // scene loaded again draws the same seeds in the same order and shows the same particles.
  // Main thread.
  [[nodiscard]] static engine::SystemRandom NewGenerator();
  static void RestartSeeds();
  static inline int systemCounter = 0;
  static inline std::string versionText{EngineVersionText};
  static inline std::string versionSuffix;

  // Puts the static state back as the process started, the seed stream included: its start is
  // taken again at its next use, so a caller that seeds the process-wide source after the reset
  // gets the same particles in every process, whatever ran before.
  static void ResetStatics();

  // --- Settings of the manager ---
  std::vector<engine::Ref<ParticleEngineSystem>> particleSystems;
  // Global manipulators; the manipulator module creates them and updates them each frame.
  std::vector<std::shared_ptr<ParticleManipulator>> manipulators;
  int maxPaintPositions = 10000;
  bool calculate = true;
  int pixelReadMode = 1;
  bool groupSystems = true;
  bool keepTransparentPixels = false;

  void OnEnable() override;
  void Update() override;

  // --- Clock ---
  static void ResetTime();
  // engineTime += scene time since the last advance x timeScale.
  static void AdvanceTime();
  static void UpdateTime() { AdvanceTime(); }

  // --- Systems ---
  // Appends the system unless it is already listed.
  void Register(ParticleEngineSystem& system);
  void Unregister(const ParticleEngineSystem& system);
  // Waits for every listed system's queued work (main thread).
  void WaitForSystems() const;
  // Emits what each system's inbox holds, in list order, at most its particle count of emission
  // requests a system (the rest dropped, with one warning for the system that frame).
  void DrainInboxes() const;

  static ParticleEngineSystem& CreateSystem();
  static ParticleEngineSystem& CreateSystem(const std::string& name,
                                            engine::AssetRef<engine::Material> material,
                                            engine::Vector3 position, engine::Quaternion rotation);
  // One point-cloud state per texture; the forms without a name, material, position, rotation,
  // offset or scale use the defaults of CreateSystem().
  static ParticleEngineSystem& CreateSystem(const engine::AssetRef<engine::Texture2D>& texture);
  static ParticleEngineSystem& CreateSystem(const engine::AssetRef<engine::Texture2D>& texture,
                                            const std::string& name,
                                            engine::AssetRef<engine::Material> material,
                                            engine::Vector3 position, engine::Quaternion rotation,
                                            engine::Vector3 offset, float scale);
  static ParticleEngineSystem& CreateSystem(const std::vector<engine::AssetRef<engine::Texture2D>>& textures);
  static ParticleEngineSystem& CreateSystem(const std::vector<engine::AssetRef<engine::Texture2D>>& textures,
                                            const std::string& name,
                                            engine::AssetRef<engine::Material> material,
                                            engine::Vector3 position, engine::Quaternion rotation,
                                            engine::Vector3 offset, float scale);
  // One mesh state per mesh, coloured by the texture of the same index (sources/point_cloud_factory.h).
  static ParticleEngineSystem& CreateSystem(const engine::AssetRef<engine::Mesh>& mesh,
                                            const engine::AssetRef<engine::Texture2D>& texture);
  static ParticleEngineSystem& CreateSystem(const engine::AssetRef<engine::Mesh>& mesh,
                                            const engine::AssetRef<engine::Texture2D>& texture,
                                            const std::string& name,
                                            engine::AssetRef<engine::Material> material,
                                            engine::Vector3 position, engine::Quaternion rotation,
                                            float scale, engine::Vector3 offset);
  static ParticleEngineSystem& CreateSystem(const std::vector<engine::AssetRef<engine::Mesh>>& meshes,
                                            const std::vector<engine::AssetRef<engine::Texture2D>>& textures);
  static ParticleEngineSystem& CreateSystem(const std::vector<engine::AssetRef<engine::Mesh>>& meshes,
                                            const std::vector<engine::AssetRef<engine::Texture2D>>& textures,
                                            const std::string& name,
                                            engine::AssetRef<engine::Material> material,
                                            engine::Vector3 position, engine::Quaternion rotation,
                                            float scale, const std::vector<engine::Vector3>& offsets);
  static engine::Ref<ParticleEngineSystem> InstantiateSystemPrefab();
  // The prefab at `name` built and named `name`; none when the path names no prefab.
  static engine::Ref<engine::GameObject> LoadAndInstantiate(std::string_view name);
  static engine::Ref<ParticleEngineSystem> InstantiatePreset(const std::string& name);
  static void DestroySystem(ParticleEngineSystem& system);
  // The registered system at index modulo the count; none for an empty list or a destroyed entry.
  static engine::Ref<ParticleEngineSystem> GetSystem(int index);
  // A new material with the default shader.
  static engine::AssetRef<engine::Material> DefaultMaterial();
  static std::string NextSystemName();

  // --- Utilities ---
  static std::vector<engine::Vector3> RandomVector3Array(int count, engine::Vector3 min, engine::Vector3 max);
  static std::vector<float> RandomFloatArray(int count, float min, float max);
  // Single-cycle shuffle: every element leaves its place.
  static void ShuffleArray(std::vector<int>& values);
  static void ShuffleIndices(std::vector<int>& values) { ShuffleArray(values); }
  // The index of the largest value (the first of equals); 0 for an empty array.
  static int IndexOfMax(const std::vector<int>& values);
  static int CountTransparentPixels(const engine::Texture2D& texture);
  // Width * height pixels, bottom row first (sources/point_cloud_source.cpp).
  static std::vector<engine::Color32> ReadTexturePixels(const engine::Texture2D& texture);
  static engine::Vector3 GetPivotOffset(int anchor, int width, int height, float scale);

  // --- Dispatch ---
  // Queues an item on `system`'s serial queue.
  static void RunAsync(ParticleEngineSystem& system, std::function<void()> action);
  // Queues work over `particles` particles (a pass, a rebuild) as RunAsync does, or below
  // `inlinePassParticles` runs it on this thread at once when the queue is idle, as a pool of no
  // workers would.
  static void RunPass(ParticleEngineSystem& system, std::size_t particles, std::function<void()> pass);
  // Marks `system` busy and runs its pass as RunPass does, with its write-back first when
  // `writeBack` is set. During the manager's update the write-back runs at the head of the pass,
  // on the pass's thread, and the update waits for every such write-back before it returns; so
  // the records change while only the update runs, as when it writes back itself, and the copies
  // run in parallel. Elsewhere the write-back is done here first.
  static void RunPassAfterWriteBack(ParticleEngineSystem& system, bool writeBack, std::function<void()> pass);

  // --- The forwarding interface (particle_engine_forwards.cpp) ---
  static int Emit(ParticleEngineSystem& system);
  static int Emit(ParticleEngineSystem& system, engine::Vector3 position, engine::Vector3 velocity,
                  engine::Color color);
  static void SetEmit(ParticleEngineSystem& system, bool emit);
  static void SetEmitFlags(ParticleEngineSystem& system, bool value, bool restart = false);
  static void SetParticleCount(ParticleEngineSystem& system, int count);
  static void SetLifetime(ParticleEngineSystem& system, float lifetime);
  static void RandomizePositions(ParticleEngineSystem& system, engine::Vector3 min, engine::Vector3 max);
  static void SetSize(ParticleEngineSystem& system, float size);
  static void SetColor(ParticleEngineSystem& system, engine::Color color);
  static void SetAlpha(ParticleEngineSystem& system, float alpha);
  static void TranslateParticles(ParticleEngineSystem& system, engine::Vector3 offset);
  static void ParkParticles(ParticleEngineSystem& system, engine::Vector3 point);
  static void ClearParticles(ParticleEngineSystem& system);
  static void RefreshParticles(ParticleEngineSystem& system);
  static void UpdateSystem(ParticleEngineSystem& system);
  static void SetMaterial(ParticleEngineSystem& system, engine::AssetRef<engine::Material> material);
  static void AddState(ParticleEngineSystem& system, std::shared_ptr<PointCloudSource> state);
  static void LerpToState(ParticleEngineSystem& system, int stateIndex, float t);
  static void LerpToStatePositions(ParticleEngineSystem& system, int stateIndex, float t);
  static void LerpToStateColors(ParticleEngineSystem& system, int stateIndex, float t);
  // Positions and colours toward a given state; every particle the colour of its point.
  static void SetPositionsFromState(ParticleEngineSystem& system, const PointCloudSource& state, float t);
  static void SetColorsFromState(ParticleEngineSystem& system, int stateIndex);
  // States from a texture's pixels (with a relief from a depth image) or from a mesh coloured by a
  // texture; each without a transform or following one.
  static void AddTextureState(ParticleEngineSystem& system,
                              const engine::AssetRef<engine::Texture2D>& texture, const std::string& name,
                              float scale, engine::Vector3 offset);
  static void AddTextureState(ParticleEngineSystem& system,
                              const engine::AssetRef<engine::Texture2D>& texture, const std::string& name,
                              engine::Ref<engine::Transform> transform, float scale, engine::Vector3 offset);
  static void AddTextureStateWithDepth(ParticleEngineSystem& system,
                                       const engine::AssetRef<engine::Texture2D>& texture,
                                       const engine::AssetRef<engine::Texture2D>& depthTexture,
                                       const std::string& name, float depth, float scale,
                                       engine::Vector3 offset);
  static void AddTextureStateWithDepth(ParticleEngineSystem& system,
                                       const engine::AssetRef<engine::Texture2D>& texture,
                                       const engine::AssetRef<engine::Texture2D>& depthTexture,
                                       const std::string& name, engine::Ref<engine::Transform> transform,
                                       float depth, float scale, engine::Vector3 offset);
  static void AddMeshTextureState(ParticleEngineSystem& system, const engine::AssetRef<engine::Mesh>& mesh,
                                  const engine::AssetRef<engine::Texture2D>& texture, const std::string& name,
                                  float scale, engine::Vector3 offset);
  static void AddMeshTextureState(ParticleEngineSystem& system, const engine::AssetRef<engine::Mesh>& mesh,
                                  const engine::AssetRef<engine::Texture2D>& texture, const std::string& name,
                                  engine::Ref<engine::Transform> transform, float scale,
                                  engine::Vector3 offset);
  // A state built from a mesh, without a transform or following one.
  static void AddMeshState(ParticleEngineSystem& system, const engine::AssetRef<engine::Mesh>& mesh,
                           const std::string& name, float scale, engine::Vector3 offset);
  static void AddMeshState(ParticleEngineSystem& system, const engine::AssetRef<engine::Mesh>& mesh,
                           const std::string& name, engine::Ref<engine::Transform> transform, float scale,
                           engine::Vector3 offset);
  // Manipulators, events and collision planes (effects/manipulators, events, collisions). An index
  // is taken modulo the list's count (a negative one is an error); an empty list gives none.
  static std::shared_ptr<ParticleManipulator> CreateManipulator(ManipulatorKind kind, int layerMask,
                                                                engine::Transform& transform, float size,
                                                                float strength);
  static std::shared_ptr<ParticleManipulator> CreateManipulator(ManipulatorKind kind, int layerMask,
                                                                engine::Transform& transform,
                                                                ParticleEngineSystem& system, float size,
                                                                float strength);
  // An attraction on every layer, of size 1 and strength 1.
  static std::shared_ptr<ParticleManipulator> CreateManipulator(engine::Transform& transform);
  static std::shared_ptr<ParticleManipulator> CreateManipulator(engine::Transform& transform,
                                                                ParticleEngineSystem& system);
  static std::shared_ptr<ParticleManipulator> GetManipulator(int index, ParticleEngineSystem& system);
  static std::shared_ptr<ParticleManipulator> GetGlobalManipulator(int index);
  static std::shared_ptr<ParticleEvent> CreateEvent();
  static std::shared_ptr<ParticleEvent> CreateEvent(ParticleEngineSystem& system);
  static void RemoveEvent(int index, ParticleEngineSystem& system);
  static std::shared_ptr<ParticleEvent> GetEvent(int index, ParticleEngineSystem& system);
  static std::shared_ptr<ParticleCollisionPlane> AddCollisionPlane(ParticleEngineSystem& system);
  static std::shared_ptr<ParticleCollisionPlane> AddCollisionPlane(ParticleEngineSystem& system,
                                                                   engine::Transform& transform);
  // Paint and projection sources (sources/ray_source_forwards.cpp). A system without a paint
  // source raises MissingReferenceError.
  static std::shared_ptr<PaintSource> CreatePaint(ParticleEngineSystem& system);
  static std::shared_ptr<ProjectionSource> CreateProjection(ParticleEngineSystem& system);
  static int Paint(ParticleEngineSystem& system, engine::Ref<engine::Transform> parent, engine::Color32 color,
                   engine::Vector3 position, engine::Vector3 normal);
  static int PaintWithSource(PaintSource& paint, engine::Ref<engine::Transform> parent, engine::Color32 color,
                             engine::Vector3 position, engine::Vector3 normal);
  static bool Erase(ParticleEngineSystem& system, engine::Vector3 position, float radius);
  static bool Erase(PaintSource& paint, engine::Vector3 position, float radius);
  static bool RemovePaintPosition(ParticleEngineSystem& system, int index);
  static void ClearPaint(ParticleEngineSystem& system);
  static int GetPaintPositionCount(ParticleEngineSystem& system);
  // Mesh sources (sources/mesh_source_operations.cpp).
  static std::shared_ptr<MeshSourceObject> CreateMeshSourceObject(engine::GameObject& gameObject);
  static std::shared_ptr<SkinnedMeshSourceObject> CreateSkinnedMeshSourceObject(
      engine::GameObject& gameObject);
  static void SetPositionsFromSkinnedMesh(ParticleEngineSystem& system, const SkinnedMeshSourceObject& source,
                                          float t);
  static void PrepareSkinnedMesh(SkinnedMeshSourceObject& source, bool updateNormals);
  static std::vector<engine::Vector3> GetMeshVertices(MeshSourceObject& source);
  static std::vector<engine::Vector3> GetMeshNormals(MeshSourceObject& source);

 private:
  // Resets the clock and the shared generator, drops destroyed entries and renumbers the rest.
  void StartUp();
  // Returns once each of `systems` has run the write-back queued at the head of its pass; the
  // passes no worker has started yet, while the workers are all busy, run here meanwhile, the
  // last queued first (main thread). A pass a free worker will take is left to it: run here it
  // would hold up the rest of the frame, where on the worker it runs beside it.
  static void FinishWriteBacks(const std::vector<ParticleEngineSystem*>& systems);

  // The systems whose write-back is queued with their pass in the update now running; null
  // outside the update's loop over the systems (main thread).
  static inline std::vector<ParticleEngineSystem*>* queuedWriteBacks_ = nullptr;
};

}  // namespace effects
