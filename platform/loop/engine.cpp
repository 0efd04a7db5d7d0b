/*
 * Drives the frame and carries components from creation through Awake, OnEnable and Start to
 * destruction. Objects come in through Adopt and components through ComponentAdded;
 * ReconcileComponent then delivers Awake and OnEnable and queues scripts for RunStarts, whose
 * `started` flag admits them to ForEachRunning. Destruction ends in Release or FinalizeComponent,
 * which leave null places in the lists and park the memory in graveyards until CompactLists closes
 * the gaps and frees it. Since a handler may create, disable or destroy objects, loops go by index
 * or hold Refs and check again after a call.
 */
#include "platform/loop/engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>

#include "platform/loop/guard.h"
#include "platform/object/build_scope.h"
#include "platform/object/component_watch.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

// Kept beside the current world, which need not be an Engine: the destructor's cast leaves this
// null when the world before was of another type.
Engine* current = nullptr;

// A message that every script gets (its class may or may not override it).
constexpr std::uint16_t kEveryScript = 0;

// A component that is no Behaviour has no flag and counts as enabled, so its object's activity
// alone decides.
bool IsEnabled(Component& c) {
  auto* b = ComponentCast<Behaviour>(&c);
  return !b || b->enabled();
}

// Every object of the subtree, parents before children.
void CollectSubtree(GameObject& root, std::vector<Ref<GameObject>>& out) {
  // For A with children B and C, and D below B, the list is A, B, D, C. FinalizeObject walks it
  // backwards to release children first.
  out.emplace_back(root);
  Transform& t = root.transform();
  for (int i = 0; i < t.childCount(); ++i) CollectSubtree(t.GetChild(i).gameObject(), out);
}

}  // namespace

Engine::Engine() {
  // The destructor puts this world back, so nested engines must end in reverse order of creation.
  previousWorld_ = detail::TryCurrentWorld();
  detail::SetCurrentWorld(this);
  current = this;
}

Engine::~Engine() {
  // OnDisable and OnDestroy handlers run in here and may ask for the current engine, so the
  // previous world returns only afterwards.
  DestroyEverything();
  detail::SetCurrentWorld(previousWorld_);
  current = dynamic_cast<Engine*>(previousWorld_);
}

Engine& Engine::Current() {
  if (!current) throw InvalidOperationError("no engine is running");
  return *current;
}

Engine* Engine::TryCurrent() noexcept { return current; }

void Engine::AddService(ServicePhase phase, std::string name, std::function<void()> service) {
  if (HasService(name)) return;
  services_[static_cast<int>(phase)].push_back(Service{std::move(name), std::move(service)});
}

// Looks through the lists of all phases, so a name taken in one phase can't be added to another.
bool Engine::HasService(std::string_view name) const noexcept {
  for (const auto& phase : services_)
    for (const auto& s : phase)
      if (s.name == name) return true;
  return false;
}

// The size is read again each round, so a service added to this phase by a running one still runs
// in the same pass.
void Engine::RunServices(ServicePhase phase) {
  auto& list = services_[static_cast<int>(phase)];
  // A service may add services while it runs: the list is a deque, so this one stays put.
  for (std::size_t i = 0; i < list.size(); ++i) Guarded(list[i].run);
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::Step(float unscaledDeltaTime) {
  // A negative step counts as 0: the frame still runs and is counted, but unscaled time doesn't go
  // back.
  AdvanceTime(std::max(0.0f, unscaledDeltaTime));

  RunServices(ServicePhase::FrameStart);
  // Comes before the fixed steps, so a script has had its Start before its first FixedUpdate or
  // Update.
  RunStarts();

  RunFixedSteps();

  ForEachRunning("Update", detail::kUpdate, [](Script& b) { b.Update(); });
  invokes_.RunDue(time_.time);
  coroutines_.ResumeFrame();

  RunServices(ServicePhase::AfterUpdate);
  ForEachRunning("LateUpdate", detail::kLateUpdate, [](Script& b) { b.LateUpdate(); });
  RunServices(ServicePhase::Render);
  RunGui();

  coroutines_.ResumeEndOfFrame();
  RunServices(ServicePhase::EndOfFrame);
  // Destroys come before the scene load, so what falls due this frame is gone before the scene
  // unloads. CompactLists is last because it frees memory that scripts called earlier in the frame
  // may have been running on.
  ProcessDestroys();
  ProcessSceneLoad();
  CompactLists();
}

void Engine::AdvanceTime(float dt) {
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  // With dt 0.02 and a timeScale of 0.5, deltaTime is 0.01, so `time` moves half as fast as
  // unscaledTime. At a timeScale of 0 it stands still and no fixed time builds up.
  time_.deltaTime = dt * time_.timeScale;
  time_.time += static_cast<double>(time_.deltaTime);
  time_.unscaledTime += static_cast<double>(dt);
  time_.timeSinceLevelLoad += static_cast<double>(time_.deltaTime);
  time_.realtimeSinceStartup =
      realtimeClock_ ? realtimeClock_() : time_.realtimeSinceStartup + static_cast<double>(dt);
}

void Engine::RunStarts() {
  // Starts may enable more components; those start in this pass too.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].Get();
    if (!c) continue;
    // Cleared before the checks below: a script disabled since it was queued is dropped here, and
    // ReconcileComponent can queue it again when it is next enabled.
    c->life_.startQueued = false;
    auto* b = ComponentCast<Script>(c);
    if (!b || c->life_.started || !c->life_.enableDelivered) continue;
    if (c->life_.destroyPending || c->gameObject().destroyPending) continue;
    // Set before the call, so a script that disables and enables itself inside Start isn't queued
    // a second time.
    c->life_.started = true;
    if (detail::componentWatch) detail::componentWatch->Started(*b);
    GuardedIn(*b, "Start", [b] { b->Start(); });
  }
  startQueue_.clear();
}

void Engine::RunFixedSteps() {
  // Read once, so a script that changes fixedDeltaTime during a step affects the next frame's
  // steps, not the rest of this loop.
  const float step = time_.fixedDeltaTime;
  // A step of 0 would keep the loop below from ending; written this way the test turns away NaN
  // too.
  if (!(step > 0)) return;
  const auto stepSeconds = static_cast<double>(step);
  fixedAccumulator_ += static_cast<double>(time_.deltaTime);
  const float frameDelta = time_.deltaTime;
  // Starting from 0 with a step of 0.02, a frame of 0.05 runs two steps and leaves about 0.01 for
  // the next frame.
  while (fixedAccumulator_ >= stepSeconds) {
    fixedAccumulator_ -= stepSeconds;
    time_.fixedTime += stepSeconds;
    time_.inFixedStep = true;
    // Code run within a step reads the fixed step as deltaTime; the frame's own value is put back
    // after each step, ready for Update.
    time_.deltaTime = step;
    ForEachRunning("FixedUpdate", detail::kFixedUpdate, [](Script& b) { b.FixedUpdate(); });
    RunServices(ServicePhase::FixedStep);
    coroutines_.ResumeFixedStep();
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
}

// Calls a per-frame message on every started script that is enabled on an active object and
// whose class overrides it (`bit`, or kEveryScript for any class; a script that does not would do
// nothing). Scripts created during the pass wait for their Start.
template <class F>
void Engine::ForEachRunning(std::string_view name, std::uint16_t bit, F&& message) {
  const std::size_t count = behaviours_.size();
  auto run = [&](std::size_t i) {
    // Null marks a script released since the last CompactLists. Places don't shift before then, so
    // indices hold while scripts come and go. The flags are read at the script's turn, so one
    // disabled earlier in the pass is skipped.
    Script* b = behaviours_[i];
    if (!b || !b->life_.started || !b->life_.enableDelivered) return;
    GuardedIn(*b, name, [&] { message(*b); });
  };
  // This value has no bit set, so countr_zero would give 16, far past the four lists.
  if (bit == kEveryScript) {
    for (std::size_t i = 0; i < count; ++i) run(i);
    return;
  }
  // Scripts added by a call join the list (and behaviours_) at its end, past `count`.
  const std::vector<std::uint32_t>& places = overriding_[static_cast<std::size_t>(std::countr_zero(bit))];
  // kUpdate is 2, so its places are in overriding_[1]. They ascend, so the first at or past
  // `count` ends the pass.
  for (std::size_t k = 0; k < places.size() && places[k] < count; ++k) run(places[k]);
}

// A mask of 6 adds the place to lists 1 and 2. Callers must pass rising places, since
// ForEachRunning relies on ascending lists: ComponentAdded passes the last one, CompactLists
// starts again from 0.
void Engine::IndexOverrides(std::size_t place) {
  const std::uint16_t messages = behaviours_[place]->frameMessages();
  for (std::size_t m = 0; m < overriding_.size(); ++m)
    if (messages & (1u << m)) overriding_[m].push_back(static_cast<std::uint32_t>(place));
}

void Engine::RunGui() {
  auto pass = [this] {
    ForEachRunning("OnGUI", detail::kOnGUI, [this](Script& b) {
      if (guiScriptHook_) guiScriptHook_();
      b.OnGUI();
    });
  };
  if (guiDriver_)
    Guarded([&] { guiDriver_(pass); });
  else
    pass();
}

// Goes by the same checks as the frame messages: a script that is disabled or still waits for its
// Start gets no call.
void Engine::NotifyQuit() {
  ForEachRunning("OnApplicationQuit", kEveryScript, [](Script& b) { b.OnApplicationQuit(); });
}

// ---------------------------------------------------------------------------------------------
// Creation and the lifecycle

GameObject& Engine::Adopt(std::unique_ptr<GameObject> object) {
  GameObject& ref = *object;
  // While a scene unloads, activeScene_ is still the old one, so objects its scripts create carry
  // the old id and UnloadActiveScene can find them.
  ref.sceneId = activeScene_.id;
  objects_.push_back(&ref);
  owned_.emplace(&ref, std::move(object));
  return ref;
}

void Engine::ComponentAdded(Component& component) {
  if (auto* b = ComponentCast<Script>(&component)) {
    behaviours_.push_back(b);
    IndexOverrides(behaviours_.size() - 1);
  }
  // During a build the component is only noted with the innermost one, and awaitingBuild makes
  // ReconcileComponent pass it over until EndBuild.
  if (!builds_.empty()) {
    component.life_.awaitingBuild = true;
    builds_.back().emplace_back(component);
    return;
  }
  ReconcileComponent(component);
}

void Engine::BeginBuild() {
  builds_.emplace_back();
  buildEndActions_.emplace_back();
}

void Engine::EndBuild() {
  if (builds_.empty()) return;
  // Both lists are taken off their stacks before anything runs, so a build begun by an action or
  // an Awake nests properly, and components added meanwhile go to the outer build or are
  // reconciled at once.
  std::vector<Ref<Component>> built = std::move(builds_.back());
  builds_.pop_back();
  const std::vector<std::function<void()>> actions = std::move(buildEndActions_.back());
  buildEndActions_.pop_back();
  // Actions run before the first Awake of this build, so Awake finds their work done.
  for (const auto& action : actions) Guarded(action);
  for (auto& ref : built) {
    Component* c = ref.Get();
    if (!c) continue;
    // Cleared one by one: if an Awake changes activity, components later in the list still wait
    // for their own turn.
    c->life_.awaitingBuild = false;
    ReconcileComponent(*c);
  }
}

void Engine::AtBuildEnd(std::function<void()> action) {
  if (buildEndActions_.empty())
    Guarded(action);
  else
    buildEndActions_.back().push_back(std::move(action));
}

void Engine::ActiveChanged(GameObject& object) { Reconcile(object); }

void Engine::EnabledChanged(Behaviour& behaviour) { ReconcileComponent(behaviour); }

void Engine::Reconcile(GameObject& root) {
  // Objects and components are gathered before any handler runs, since handlers may change the
  // hierarchy or the component lists. The Refs skip whatever was destroyed in between.
  std::vector<Ref<GameObject>> subtree;
  CollectSubtree(root, subtree);
  std::vector<Ref<Component>> parts;
  for (auto& o : subtree)
    for (auto& c : o->components()) parts.emplace_back(c.get());
  for (auto& ref : parts)
    if (Component* c = ref.Get()) ReconcileComponent(*c);
}

// Brings one component's messages in line with its object's activity and its enabled flag:
// Awake the first time the object is active, then OnEnable / OnDisable as the state changes.
void Engine::ReconcileComponent(Component& c) {
  auto& life = c.life_;
  if (life.awaitingBuild) return;
  // A handler may destroy the component. Its memory then stays in a graveyard until CompactLists,
  // so `life` can still be read, while `self` tells whether to go on.
  Ref<Component> self(c);
  if (!c.gameObject().activeInHierarchy()) {
    if (life.enableDelivered) {
      // Changed before the call, here and below, so a handler that toggles the state again
      // re-enters without the same message being delivered twice.
      life.enableDelivered = false;
      GuardedIn(c, "OnDisable", [&] { c.OnDisable(); });
    }
    // Inactivity of the object stops the routines; merely disabling the script takes the last
    // branch below and leaves them running.
    if (auto* b = ComponentCast<Script>(self.Get())) coroutines_.StopAll(*b);
    return;
  }
  if (!life.awoken) {
    // Destroyed before it ever woke: it gets no Awake and, as `awoken` stays false, no OnDestroy
    // either.
    if (life.destroyPending) return;
    life.awoken = true;
    GuardedIn(c, "Awake", [&] { c.Awake(); });
    if (!self) return;
  }
  // Activity is asked again because Awake may have deactivated the object or disabled the
  // component.
  const bool want = c.gameObject().activeInHierarchy() && IsEnabled(c);
  if (want && !life.enableDelivered) {
    life.enableDelivered = true;
    GuardedIn(c, "OnEnable", [&] { c.OnEnable(); });
    // OnEnable may have disabled the script again; it is queued even so, and RunStarts drops it if
    // it is still disabled then.
    if (self && !life.started && !life.startQueued && c.isScript()) {
      life.startQueued = true;
      startQueue_.push_back(self);
    }
  } else if (!want && life.enableDelivered) {
    life.enableDelivered = false;
    GuardedIn(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::Destroy(Object& object, float delaySeconds) {
  if (dynamic_cast<Transform*>(&object)) {
    Debug::LogError("Destroying the Transform of an object is not permitted; destroy the object instead");
    return;
  }
  // Without a delay the marks are set now, though teardown waits for ProcessDestroys; they hold
  // back a Start still queued. With a delay nothing is marked, and the object lives on as usual
  // until it is due.
  if (delaySeconds <= 0) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
      std::vector<Ref<GameObject>> subtree;
      CollectSubtree(*go, subtree);
      for (auto& o : subtree) o->destroyPending = true;
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
      c->life_.destroyPending = true;
    }
  }
  destroys_.push_back(
      PendingDestroy{time_.time + static_cast<double>(std::max(0.0f, delaySeconds)), Ref<Object>(object)});
}

void Engine::DestroyImmediate(Object& object) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    FinalizeObject(*go);
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    if (dynamic_cast<Transform*>(c)) {
      Debug::LogError("Destroying the Transform of an object is not permitted; destroy the object instead");
      return;
    }
    FinalizeComponent(*c);
  } else {
    detail::InvalidateObject(object);
  }
}

void Engine::DontDestroyOnLoad(GameObject& object) { object.sceneId = kSurvivorScene; }

void Engine::ProcessDestroys() {
  // OnDestroy handlers may destroy more: those entries are handled in this pass too. The ones
  // not due yet move to the front, in their order.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < destroys_.size(); ++i) {
    // A copy, because a handler may add to destroys_ and move its storage.
    const PendingDestroy entry = destroys_[i];
    if (entry.due > time_.time) {
      // `kept` can't pass `i`, so this overwrites only entries already dealt with. At time 6, dues
      // of 5, 9 and 4 leave just the 9, in first place.
      destroys_[kept++] = entry;
      continue;
    }
    if (Object* o = entry.object.Get()) DestroyImmediate(*o);
  }
  destroys_.resize(kept);
}

// OnDisable for the whole subtree, then OnDestroy, then every Ref to it becomes none. The
// memory is freed at the end of the frame, so a script running on it can return safely.
void Engine::FinalizeObject(GameObject& object) {
  std::vector<Ref<GameObject>> subtree;
  CollectSubtree(object, subtree);
  std::vector<Ref<Component>> parts;
  for (auto& o : subtree) {
    o->destroyPending = true;
    for (auto& c : o->components()) parts.emplace_back(c.get());
  }
  for (auto& ref : parts) {
    Component* c = ref.Get();
    if (c && c->life_.enableDelivered) {
      c->life_.enableDelivered = false;
      GuardedIn(*c, "OnDisable", [c] { c->OnDisable(); });
    }
  }
  // A pass of its own, so no OnDestroy from this loop runs before the OnDisable calls are through.
  // Components that never woke are left out.
  for (auto& ref : parts) {
    Component* c = ref.Get();
    if (c && c->life_.awoken) {
      c->life_.awoken = false;
      GuardedIn(*c, "OnDestroy", [c] { c->OnDestroy(); });
    }
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
    if (GameObject* o = it->Get()) Release(*o);
}

void Engine::Release(GameObject& object) {
  Transform& t = object.transform();
  if (Transform* parent = t.parentPtr()) parent->RemoveChild(t);
  t.parent_ = nullptr;
  t.Moved();
  for (Transform* child : t.children_) child->parent_ = nullptr;  // released before their parent
  t.children_.clear();
  detail::HierarchyChanged();
  detail::ActivityChanged();
  for (auto& c : object.components()) {
    if (auto* b = ComponentCast<Script>(c.get())) {
      coroutines_.StopAll(*b);
      // Nulled rather than erased: erasing would shift the places that running loops and
      // overriding_ refer to.
      std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Script*>(nullptr));
    }
    detail::InvalidateObject(*c);
  }
  detail::InvalidateObject(object);
  std::replace(objects_.begin(), objects_.end(), &object, static_cast<GameObject*>(nullptr));
  auto owned = owned_.find(&object);
  if (owned != owned_.end()) {
    graveyard_.push_back(std::move(owned->second));
    owned_.erase(owned);
  }
  listsDirty_ = true;
}

void Engine::FinalizeComponent(Component& c) {
  Ref<Component> self(c);
  if (c.life_.enableDelivered) {
    c.life_.enableDelivered = false;
    GuardedIn(c, "OnDisable", [&] { c.OnDisable(); });
  }
  // If the handler destroyed this same component, the inner call has done the whole job; going on
  // would put it in the graveyard twice and free it twice.
  if (!self) return;
  if (c.life_.awoken) {
    c.life_.awoken = false;
    GuardedIn(c, "OnDestroy", [&] { c.OnDestroy(); });
  }
  if (!self) return;
  if (auto* b = ComponentCast<Script>(&c)) {
    coroutines_.StopAll(*b);
    std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Script*>(nullptr));
  }
  detail::InvalidateObject(c);
  GameObject& owner = c.gameObject();
  owner.DetachComponent(c);
  // The graveyard owns the component from here on, which relies on DetachComponent giving it up
  // without freeing it.
  componentGraveyard_.emplace_back(&c);
  listsDirty_ = true;
}

void Engine::CompactLists() {
  coroutines_.Compact();
  if (listsDirty_) {
    std::erase(objects_, nullptr);
    std::erase(behaviours_, nullptr);
    // Closing gaps moves places: in [a, null, c], c goes from 2 to 1. The lists are therefore
    // built anew from the start.
    for (auto& places : overriding_) places.clear();
    for (std::size_t i = 0; i < behaviours_.size(); ++i) IndexOverrides(i);
    listsDirty_ = false;
  }
  graveyard_.clear();
  componentGraveyard_.clear();
}

void Engine::DestroyEverything() {
  pendingLoad_.reset();
  // Loops over a copy, since handlers may create objects and grow objects_. Released objects keep
  // their memory until CompactLists, so the copied pointers can still be checked. Survivors go
  // too.
  for (GameObject* o : std::vector<GameObject*>(objects_))
    if (Ref<GameObject> r(o); r && !o->transform().parentPtr()) FinalizeObject(*o);
  for (GameObject* o : std::vector<GameObject*>(objects_))  // children left by a broken hierarchy
    if (Ref<GameObject> r(o); r) FinalizeObject(*o);
  invokes_.Clear();
  CompactLists();
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::RequestSceneLoad(LoadedScene scene, std::function<void()> build) {
  pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{std::move(scene), std::move(build)});
}

void Engine::ProcessSceneLoad() {
  if (!pendingLoad_) return;
  // Taken out first, so a load requested while this one unloads or builds is kept for the end of
  // the next frame.
  std::unique_ptr<PendingLoad> load = std::move(pendingLoad_);
  LoadSceneNow(std::move(load->scene), load->build);
}

// Destroys the active scene's objects. Objects its scripts create while it unloads (in OnDisable
// or OnDestroy) belong to it too: they go with it, with a warning, rather than slip into the next
// scene. A script that creates another object every time one is destroyed is cut off after a
// bounded number of rounds.
void Engine::UnloadActiveScene() {
  constexpr int kMaxRounds = 16;
  const int unloading = activeScene_.id;
  // Rounds 0 to 15 destroy; round 16 only reports what is still left.
  for (int round = 0; round <= kMaxRounds; ++round) {
    std::vector<Ref<GameObject>> roots;
    // Round 0 takes roots of any scene but the survivors', later rounds just those with the
    // unloading scene's id. The root's id decides for its whole subtree.
    for (GameObject* o : objects_)
      if (o && !o->transform().parentPtr() && o->sceneId != kSurvivorScene &&
          (round == 0 || o->sceneId == unloading))
        roots.emplace_back(o);
    if (roots.empty()) return;
    if (round == kMaxRounds) {
      Debug::LogError(
          fmt::format("the scene '{}' kept creating objects while it unloaded", activeScene_.name));
      return;
    }
    for (const Ref<GameObject>& r : roots) {
      // A handler of an earlier root may have destroyed this one.
      if (!r) continue;
      if (round > 0)
        Debug::LogWarning(
            fmt::format("'{}' was created while the scene '{}' unloaded; it is destroyed with it", r->name,
                        activeScene_.name));
      FinalizeObject(*r);
    }
  }
}

void Engine::LoadSceneNow(LoadedScene scene, const std::function<void()>& build) {
  // Must come before activeScene_ changes, so leftovers carry the old id and what `build` creates
  // gets the new one.
  UnloadActiveScene();
  scene.id = nextSceneId_++;
  activeScene_ = std::move(scene);
  time_.timeSinceLevelLoad = 0;
  BuildScope scope(*this);
  Guarded(build);
}

// ---------------------------------------------------------------------------------------------
// Script services

void Engine::Invoke(Script& target, const MethodEntry& method, float delay, float period) {
  // A negative delay counts as 0. The due time is in scaled time, so a timeScale of 0 holds the
  // call back.
  invokes_.Schedule(target, method, time_.time + static_cast<double>(std::max(0.0f, delay)), period);
}

void Engine::CancelInvoke(Script& target, std::optional<std::string_view> method) {
  invokes_.Cancel(target, method);
}

bool Engine::IsInvoking(const Script& target, std::optional<std::string_view> method) const {
  return invokes_.IsPending(target, method);
}

CoroutineId Engine::StartCoroutine(Script& owner, Coroutine routine) {
  // The enabled flag isn't asked: a disabled script on an active object may start routines. A
  // result of 0 is ambiguous, as a routine that finishes at once gives it too.
  if (!owner.gameObject().activeInHierarchy()) {
    Debug::LogError(
        fmt::format("Coroutine couldn't be started because the game object '{}' is inactive!", owner.name()));
    return 0;
  }
  return coroutines_.Start(owner, std::move(routine));
}

void Engine::StopCoroutine(Script& owner, CoroutineId id) { coroutines_.Stop(owner, id); }

void Engine::StopAllCoroutines(Script& owner) { coroutines_.StopAll(owner); }

}  // namespace engine
