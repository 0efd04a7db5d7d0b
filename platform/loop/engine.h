#pragma once
// The engine: owns the objects of the running scenes and runs the frame.
//
// Step(dt) runs one frame, in this order:
//   1. frame-start services (input snapshot); Start for components enabled since the last frame
//   2. fixed steps (0..n from accumulated scaled time), each: FixedUpdate, fixed-step services
//      (physics, trigger callbacks), coroutines waiting for the fixed step
//   3. Update; due timed invocations; coroutine steps (next frame, seconds)
//   4. after-update services (animators); LateUpdate; render services; the GUI passes (OnGUI)
//   5. end of frame: end-of-frame coroutines; end-of-frame services (the headless display);
//      deferred destroys; then a pending scene load
// Within a phase components run in creation order. Every call into a script is guarded.
// The engine makes itself the current world while it lives; there is one at a time.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/loop/coroutine_scheduler.h"
#include "platform/loop/invoke_queue.h"
#include "platform/loop/time.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"

namespace engine {

// A loaded scene: its name, its index in the build list and a run-unique id.
struct LoadedScene {
  std::string name;
  int buildIndex = -1;
  int id = 0;
};

enum class ServicePhase { FrameStart, FixedStep, AfterUpdate, Render, EndOfFrame };

class Engine final : public detail::World {
 public:
  Engine();
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] static Engine& Current();
  [[nodiscard]] static Engine* TryCurrent() noexcept;

  // One frame of `unscaledDeltaTime` seconds (>= 0).
  void Step(float unscaledDeltaTime);

  [[nodiscard]] TimeState& time() noexcept { return time_; }
  [[nodiscard]] const TimeState& time() const noexcept { return time_; }
  // The clock behind realtimeSinceStartup; without one it advances by each frame's dt.
  void SetRealtimeClock(std::function<double()> clock) { realtimeClock_ = std::move(clock); }

  // Engine services hook into the frame. A service is named; adding a name twice keeps the first.
  void AddService(ServicePhase phase, std::string name, std::function<void()> service);
  [[nodiscard]] bool HasService(std::string_view name) const noexcept;
  // Runs the frame's GUI passes: the driver calls `pass` once per pass (default: one pass).
  void SetGuiDriver(std::function<void(const std::function<void()>& pass)> driver) {
    guiDriver_ = std::move(driver);
  }
  // Runs before each script's OnGUI within a pass (the GUI resets its per-script state there).
  void SetGuiScriptHook(std::function<void()> hook) { guiScriptHook_ = std::move(hook); }

  // Replaces every scene object (all but the survivors) with what `build` creates, at the end of
  // the current frame. A later request in the same frame replaces an earlier one.
  void RequestSceneLoad(LoadedScene scene, std::function<void()> build);
  // Does it now (outside a frame: tests and the program's start).
  void LoadSceneNow(LoadedScene scene, const std::function<void()>& build);
  [[nodiscard]] const LoadedScene& activeScene() const noexcept { return activeScene_; }
  [[nodiscard]] bool sceneLoadPending() const noexcept { return static_cast<bool>(pendingLoad_); }

  // Calls OnApplicationQuit on every active script (the program does this before it exits).
  void NotifyQuit();

  [[nodiscard]] std::size_t pendingInvocations() const noexcept { return invokes_.size(); }
  [[nodiscard]] std::size_t runningCoroutines() const noexcept { return coroutines_.running(); }

  // detail::World
  GameObject& Adopt(std::unique_ptr<GameObject> object) override;
  [[nodiscard]] const std::vector<GameObject*>& GameObjects() const override { return objects_; }
  void ComponentAdded(Component& component) override;
  void ActiveChanged(GameObject& object) override;
  void EnabledChanged(Behaviour& behaviour) override;
  void BeginBuild() override;
  void EndBuild() override;
  void AtBuildEnd(std::function<void()> action) override;
  void Destroy(Object& object, float delaySeconds) override;
  void DestroyImmediate(Object& object) override;
  void DontDestroyOnLoad(GameObject& object) override;
  void Invoke(Script& target, const MethodEntry& method, float delay, float period) override;
  void CancelInvoke(Script& target, std::optional<std::string_view> method) override;
  [[nodiscard]] bool IsInvoking(const Script& target, std::optional<std::string_view> method) const override;
  CoroutineId StartCoroutine(Script& owner, Coroutine routine) override;
  void StopCoroutine(Script& owner, CoroutineId id) override;
  void StopAllCoroutines(Script& owner) override;

 private:
  struct PendingDestroy {
    double due;
    Ref<Object> object;
  };
  struct PendingLoad {
    LoadedScene scene;
    std::function<void()> build;
  };

  void AdvanceTime(float dt);
  void RunServices(ServicePhase phase);
  void RunStarts();
  void RunFixedSteps();
  template <class F>
  void ForEachRunning(std::string_view name, std::uint16_t bit, F&& message);
  // Adds behaviours_[place] to the lists of the frame messages its class overrides.
  void IndexOverrides(std::size_t place);
  void RunGui();
  void ProcessDestroys();
  void ProcessSceneLoad();
  void UnloadActiveScene();

  void Reconcile(GameObject& root);
  void ReconcileComponent(Component& component);
  void FinalizeObject(GameObject& object);
  void FinalizeComponent(Component& component);
  void Release(GameObject& object);
  void CompactLists();
  void DestroyEverything();

  TimeState time_;
  double fixedAccumulator_ = 0;
  std::function<double()> realtimeClock_;

  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> objects_;  // creation order; nullptr once released
  std::vector<Script*> behaviours_;   // creation order; nullptr once released
  // Per frame message (FixedUpdate, Update, LateUpdate, OnGUI: the low bits of FrameMessage), the
  // places in behaviours_ of the scripts whose class overrides it, ascending.
  static constexpr std::size_t kIndexedMessages = 4;
  static_assert(detail::kFixedUpdate == 1 && detail::kUpdate == 2 && detail::kLateUpdate == 4 &&
                    detail::kOnGUI == 8 && detail::kTriggerEnter == 1 << kIndexedMessages,
                "overriding_ is indexed by the bit of a frame message: they must be its low bits");
  std::array<std::vector<std::uint32_t>, kIndexedMessages> overriding_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<std::vector<Ref<Component>>> builds_;
  std::vector<std::vector<std::function<void()>>> buildEndActions_;  // one list a running build
  std::vector<PendingDestroy> destroys_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  bool listsDirty_ = false;

  InvokeQueue invokes_;
  CoroutineScheduler coroutines_{time_};

  struct Service {
    std::string name;
    std::function<void()> run;
  };
  std::deque<Service> services_[5];
  std::function<void(const std::function<void()>&)> guiDriver_;
  std::function<void()> guiScriptHook_;

  LoadedScene activeScene_;
  int nextSceneId_ = 1;
  std::unique_ptr<PendingLoad> pendingLoad_;
  detail::World* previousWorld_ = nullptr;
};

}  // namespace engine
