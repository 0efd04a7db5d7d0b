// The system's engine messages: waking, enabling, the start-up and visibility routines, and
// destruction (which waits for the system's queued work).
#include "effects/core/particle_engine_system.h"

#include "effects/core/particle_engine_api.h"
#include "effects/core/particle_engine_names.h"
#include "effects/events/particle_event.h"
#include "effects/manipulators/particle_manipulator.h"
#include "effects/sources/mesh_source.h"
#include "effects/sources/mesh_source_preparation.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/runtime/exceptions.h"

namespace effects {

namespace {
// Read and increased in the constructor, so numbers rise from 0 in creation order and none is
// reused after a system is destroyed.
int nextSerialNumber = 0;  // main thread: components are made there
thread_local ParticleEngineSystem* tRunningItemSystem = nullptr;
}  // namespace

ParticleEngineSystem* ParticleEngineSystem::RunningItemSystem() noexcept { return tRunningItemSystem; }

ParticleEngineSystem::ItemScope::ItemScope(ParticleEngineSystem& system) noexcept
    : previous_(tRunningItemSystem) {
  // The old mark is already kept in previous_, so scopes can nest: when a scope for A ends inside
  // one for B, the destructor puts B back.
  tRunningItemSystem = &system;
}

ParticleEngineSystem::ItemScope::~ItemScope() { tRunningItemSystem = previous_; }

void ParticleEngineSystem::WaitIdle() {
  // Two passes waiting for each other's queues would block for good, hence the exception. A call
  // from the system's own item passes this test and goes on to the queue.
  if (ParticleEngineSystem* running = tRunningItemSystem; running && running != this)
    throw engine::InvalidOperationError(name() + " cannot be waited for from a calculation of " +
                                        running->name());
  queue_.WaitIdle();
}

ParticleEngineSystem::ParticleEngineSystem()
    : meshSource(std::make_shared<MeshSourceObject>()),
      skinnedMeshSource(std::make_shared<SkinnedMeshSourceObject>()),
      queue_("particle system"),
      serialNumber_(nextSerialNumber++) {}

// The body runs before the members are destroyed, so queued items finish while the arrays they use
// still exist. The queue is called directly because the member WaitIdle can throw, and an
// exception leaving a destructor ends the program.
ParticleEngineSystem::~ParticleEngineSystem() { queue_.WaitIdle(); }

void ParticleEngineSystem::TakeReferences() {
  if (systemGameObject) return;
  systemGameObject = &gameObject();
  systemTransform = &transform();
  systemRenderer = GetComponent<engine::Renderer>();
  particleRenderer = systemRenderer.As<engine::ParticleSystemRenderer>();
  particleSystem = GetComponent<engine::ParticleSystem>();
}

void ParticleEngineSystem::Awake() {
  if (isSnapshot) return;
  if (!ParticleEngineApi::instance) ParticleEngineApi::instance = FindObjectOfType<ParticleEngineApi>();
  if (!ParticleEngineApi::instance) ParticleEngineApi::LoadAndInstantiate(ManagerPrefabName);
  TakeReferences();
  for (const auto& state : states) state->Initialize();
  if (projection && projection->texture) projection->Initialize();
  InitializeMeshSources(*this);
  for (const auto& m : manipulators)
    if (m) m->Update();
  // The order of these three draws matters: all come from one seed stream, so swapping them would
  // give the fields other generators for the same seed.
  random = ParticleEngineApi::NewGenerator();
  orderingRandom = ParticleEngineApi::NewGenerator();
  sourceRandom = ParticleEngineApi::NewGenerator();
  if (ParticleEngineApi::instance) {
    ParticleEngineApi::instance->Register(*this);
    if (!transform().parentPtr() && ParticleEngineApi::instance->groupSystems)
      transform().SetParent(ParticleEngineApi::managerTransform.Get());
  }
  eventSenders.clear();
}

void ParticleEngineSystem::OnEnable() {
  if (isSnapshot) return;
  // A running pass writes some of the flags reset below, so it must finish first or it could
  // overwrite them.
  WaitIdle();
  // StartUpRoutine returns at once while this is true, so a start-up cut short earlier would block
  // the next one.
  isBooting = false;
  calculationIdle = true;
  calculate = true;
  lastPrepareTime = ParticleEngineApi::engineTime;
  if (particleSystem) {
    particleSystem->main.startSize = 0;
    if (particleSystem->isPaused() || particleSystem->isStopped()) particleSystem->Play();
  }
  // This cache and emitApplied take the current values, so that change detection does not mistake
  // the settings found at enabling for a change.
  previousLifetime = lifetime;
  emitApplied = emit;
  emissionFinished = false;
  firstFinishedIndex = -1;
  deactivatePending = false;
  if (!hasParticles) {
    SetParticleCount(*this, particleCount);
    return;
  }
  ParkParticles(*this, true, ParticleEngineApi::parkingPosition);
  StartCoroutine(StartUpRoutine());
}

engine::Coroutine ParticleEngineSystem::StartUpRoutine() {
  if (isSnapshot || isBooting) co_return;
  isBooting = true;
  if (loadSnapshotOnStart && !snapshots.empty()) {
    SetLifetimeOrdering(*this, lifetimeOrdering, lifetime);
    co_await engine::NextFrame{};
    LoadSnapshot(snapshotOnStart);
    co_await engine::NextFrame{};
    isBooting = false;
    co_return;
  }
  calculationIdle = true;
  if (particleSystem) particleSystem->Play();
  co_await engine::NextFrame{};
  // For these two orderings, Burst is set and one calculation prepared a frame before the call
  // below applies the ordering itself; the others go straight there.
  if (lifetimeOrdering == LifetimeOrdering::NearestFirst ||
      lifetimeOrdering == LifetimeOrdering::FarthestFirst) {
    SetLifetimeOrdering(*this, LifetimeOrdering::Burst, lifetime);
    PrepareCalculation(*this);
    co_await engine::NextFrame{};
  }
  SetLifetimeOrdering(*this, lifetimeOrdering, lifetime);
  co_await engine::NextFrame{};
  isBooting = false;
  isReady = true;
}

void ParticleEngineSystem::OnBecameVisible() {
  if (!isSnapshot && pauseCalculationWhenInvisible) calculate = true;
}

void ParticleEngineSystem::OnBecameInvisible() { StartCoroutine(InvisibleRoutine()); }

engine::Coroutine ParticleEngineSystem::InvisibleRoutine() {
  if (isSnapshot || !gameObject().activeInHierarchy()) co_return;
  if (keepPlayingWhenInvisible) {
    co_await engine::NextFrame{};
    if (particleSystem) particleSystem->Play();
  }
  if (!pauseCalculationWhenInvisible) co_return;
  // The delay ignores brief absences: a renderer hidden for 0.4 seconds is visible again at the
  // check, and calculate stays as it was.
  co_await engine::WaitForSeconds{1.0f};
  if (systemRenderer && systemRenderer->isVisible()) co_return;
  calculate = false;
  while (systemRenderer && !systemRenderer->isVisible() && gameObject().activeInHierarchy())
    co_await engine::NextFrame{};
  if (pauseCalculationWhenInvisible) calculate = true;
}

void ParticleEngineSystem::OnDestroy() {
  WaitIdle();  // no queued pass may outlive the system
  // Nor may a pass of a system whose events post into this one's inbox.
  for (const engine::Ref<ParticleEngineSystem>& sender : eventSenders)
    if (ParticleEngineSystem* s = sender.Get()) s->WaitIdle();
  // Nor is this system left among the senders of the systems its events target.
  for (const std::shared_ptr<ParticleEvent>& e : events)
    if (ParticleEngineSystem* target = e ? e->targetSystem.Get() : nullptr)
      std::erase_if(target->eventSenders,
                    [this](const engine::Ref<ParticleEngineSystem>& r) { return r.Get() == this; });
  if (ParticleEngineApi::instance) ParticleEngineApi::instance->Unregister(*this);
}

void ParticleEngineSystem::PostEmission(ParticleEngineSystem& target, engine::Vector3 position,
                                        engine::Vector3 velocity, engine::Color32 color) {
  EmitRequest request;
  request.position = position;
  request.velocity = velocity;
  request.color = color;
  PostRequest(target, request);
}

void ParticleEngineSystem::PostRequest(ParticleEngineSystem& target, EmitRequest request) {
  // Sender and sequence fix the order of requests whatever the thread timing. The counter runs
  // across all targets: posts to A, B and A get 0, 1 and 2, so A holds 0 and 2, still in order.
  // The increment takes no lock, so the calling thread must own this system.
  request.sender = serialNumber_;
  request.sequence = postCounter++;
  target.inbox.Post(request);
}

bool ParticleEngineSystem::DeferredFromItem(const EmitRequest& request) {
  ParticleEngineSystem* running = tRunningItemSystem;
  if (!running) return false;
  // The running system is the sender and this one the target, so the counter that advances belongs
  // to the pass on this thread. Returning false above leaves the work to the caller.
  running->PostRequest(*this, request);
  return true;
}

void ParticleEngineSystem::CarryOut(const EmitRequest& r) {
  // This runs outside any worker item, so DeferredFromItem returns false and the calls below act
  // instead of posting again. The indices they return are dropped.
  switch (r.kind) {
    case EmitRequestKind::EmitParticle: EmitParticle(r.color, r.position, r.velocity); break;
    case EmitRequestKind::Emit: Emit(r.color, r.position, r.velocity); break;
    case EmitRequestKind::EmitBurst:
      EmitBurst(r.count, r.color, r.position, r.velocity, r.velocityMax);
      break;
    case EmitRequestKind::EmitBurstDirect:
      EmitBurstDirect(r.count, r.color, r.position, r.velocity, r.velocityMax);
      break;
    case EmitRequestKind::EmitBurstAt:
      EmitBurstAt(r.count, r.color, r.position, r.positionMax, r.velocity, r.velocityMax);
      break;
    // The switch travels in count: 0 turns emission off and any other value turns it on.
    case EmitRequestKind::SetEmit: SetEmit(*this, r.count != 0); break;
  }
}

}  // namespace effects
