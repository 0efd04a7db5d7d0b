/*
 * Delivers particle events to handlers and to other systems. PrepareEvents runs ahead of a pass:
 * it resolves each event's target and flags, advances timers and gives the work item a sendEvent
 * function bound to copies of the events. That function and the SendParticleEvent overloads, which
 * use the live list, both end in SendEvent, where matching events call their handlers, post an
 * emission or do both. SendEvent relies on the results of PrepareFrame, so an event that was never
 * prepared has nothing current to deliver to.
 */
#include "effects/events/particle_event.h"

#include <algorithm>

#include "effects/core/particle_engine_api.h"
#include "platform/math/mathf.h"
#include "platform/runtime/exceptions.h"

namespace effects {

using engine::Vector3;

// Copy on write: the published chain is never changed, only replaced under the lock, so a reader
// holding the old one can go on iterating it. Ids come from a counter, so removing a handler does
// not free its id for the next one.
int ParticleEventHandlers::Add(ParticleEventHandler handler) {
  std::lock_guard lock(mutex_);
  auto next = std::make_shared<Chain>(*chain_);
  const int id = nextId_++;
  next->emplace_back(id, std::move(handler));
  chain_ = std::move(next);
  return id;
}

// An unknown id changes nothing. A Raise already under way holds the earlier chain and may still
// call the removed handler.
void ParticleEventHandlers::Remove(int id) {
  std::lock_guard lock(mutex_);
  auto next = std::make_shared<Chain>(*chain_);
  std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
  chain_ = std::move(next);
}

// The lock covers only the copy of the pointer, so handlers run without it; a caller that keeps
// the pointer keeps that chain alive.
std::shared_ptr<const ParticleEventHandlers::Chain> ParticleEventHandlers::chain() const {
  std::lock_guard lock(mutex_);
  return chain_;
}

bool ParticleEventHandlers::empty() const { return chain()->empty(); }

// Caches the target and whether handlers exist, so that SendEvent need not resolve the reference
// for every particle. Handlers added later are not noticed until the next call.
void ParticleEvent::PrepareFrame() {
  resolvedTarget = targetSystem.Get();
  hasTargetSystem = resolvedTarget != nullptr;
  hasHandler = !handlers->empty();
}

bool ParticleEvent::CheckTimer() {
  timer += ParticleEngineApi::engineDeltaTime;
  if (interval <= timer) {
    // The surplus is dropped and one call fires at most once: with an interval of 0.1 and steps of
    // 0.04, the third call reaches 0.12, fires and starts again from 0.
    timer = 0;
    return true;
  }
  return false;
}

void ParticleEvent::Raise(const EventParticle& particle) const {
  // Holding the chain in a local keeps it alive even if a handler adds or removes handlers during
  // the loop. Unlike SendEvent, an empty chain is an error here.
  const auto chain = handlers->chain();
  if (chain->empty()) throw engine::MissingReferenceError("the particle event has no handler");
  for (const auto& [id, handler] : *chain) handler(particle);
}

// The timer and the results of PrepareFrame are left out, so the copy starts with their defaults
// and has to be prepared before SendEvent can use it.
ParticleEvent ParticleEvent::Clone() const {
  ParticleEvent copy;
  copy.enabled = enabled;
  copy.targetSystem = targetSystem;
  copy.action = action;
  copy.condition = condition;
  // Handlers are added again in order and get ids from the copy's own counter, so an id obtained
  // from the original must not be used to remove one here.
  for (const auto& [id, handler] : *handlers->chain()) copy.handlers->Add(handler);
  copy.positionSource = positionSource;
  copy.velocitySource = velocitySource;
  copy.colorSource = colorSource;
  copy.position = position;
  copy.velocity = velocity;
  copy.color = color;
  copy.interval = interval;
  copy.collisionThreshold = collisionThreshold;
  copy.velocityScale = velocityScale;
  return copy;
}

namespace {

EventParticle Fill(const ParticleEngineSystem& system, int index) {
  const ParticleArrays& a = system.particleArrays;
  const auto i = static_cast<std::size_t>(index);
  EventParticle p;
// Expands to one guarded copy per particle array; an array too short for this index leaves the
// record's field at its default.
#define EFFECTS_FILL_FIELD(type, name) \
  if (i < a.name.size()) p.name = a.name[i];
  EFFECTS_PARTICLE_ARRAYS(EFFECTS_FILL_FIELD)
#undef EFFECTS_FILL_FIELD
  if (i < system.particles.size()) p.color = system.particles[i].startColor;
  p.index = index;
  return p;
}

// Sums the enabled parts first and scales last, so the shape also affects the velocity over
// lifetime.
Vector3 BirthVelocity(const ParticleSettings& s, const ParticleArrays& a, std::size_t i) {
  Vector3 w = s.applyInitialLocalVelocity ? a.initialLocalVelocity[i] : Vector3::zero;
  if (s.applyInitialVelocity) w += a.initialVelocity[i];
  // The curves are read at the clamped share of the lifetime: life 1.5 of 3 gives 0.5. A lifetime
  // of zero reads them at 0 instead of dividing.
  if (s.applyVelocityOverLifetime && s.velocityOverLifetime)
    w += s.velocityOverLifetime->Evaluate(s.lifetime > 0 ? engine::Mathf::Clamp01(a.life[i] / s.lifetime)
                                                         : 0.0f);
  // The shape is read by index, not by age: particle 25 of 100 uses 0.25, and the count test
  // prevents a division by zero.
  if (s.applyVelocityShape && s.velocityShape && s.particleCount > 0)
    w = Vector3::Scale(
        w, s.velocityShape->Evaluate(static_cast<float>(i) / static_cast<float>(s.particleCount)));
  return w;
}

}  // namespace

void SendEvent(ParticleEngineSystem& system, const ParticleEventList& events,
               const ParticleSettings& settings, ParticleEventCondition condition, int index,
               engine::Ref<engine::Transform> transform, engine::Ref<engine::Collider> collider,
               engine::Ref<engine::Collider2D> collider2D, Vector3 vector) {
  const ParticleArrays& a = system.particleArrays;
  const auto i = static_cast<std::size_t>(index);
  // Only the position array is measured; the other arrays read below must be at least as long.
  if (index < 0 || i >= a.position.size()) return;
  for (const std::shared_ptr<ParticleEvent>& ref : events) {
    const ParticleEvent& e = *ref;
    if (!e.enabled || e.condition != condition) continue;
    // The threshold is compared with a squared length, so a value of 4 asks for a speed of at
    // least 2. This is the only use of the vector argument.
    if (condition == ParticleEventCondition::Collision && e.collisionThreshold > vector.sqrMagnitude())
      return;
    // Position, velocity and colour chosen here serve the emission only; handlers get the
    // particle's own values from Fill. A selector outside the listed values gives zero, or opaque
    // white for the colour.
    const Vector3 P = e.positionSource == 0   ? e.position
                      : e.positionSource == 1 ? a.position[i]
                      : e.positionSource == 2 ? a.targetPosition[i]
                                              : Vector3::zero;
    Vector3 W = e.velocitySource == 0   ? e.velocity
                : e.velocitySource == 1 ? a.velocity[i]
                : e.velocitySource == 2 ? BirthVelocity(settings, a, i)
                                        : Vector3::zero;
    W = W * e.velocityScale;
    const engine::Color32 C = e.colorSource == 0   ? e.color
                              : e.colorSource == 1 ? system.particles[i].startColor
                              : e.colorSource == 2 ? a.birthColor[i]
                                                   : engine::Color32(255, 255, 255, 255);
    if (e.hasHandler &&
        (e.action == ParticleEventAction::CallHandlers || e.action == ParticleEventAction::EmitAndCall)) {
      // Filled only once a handler is due, so events that merely emit do not pay for copying every
      // array.
      EventParticle record = Fill(system, index);
      record.transform = transform;
      record.collider = collider;
      record.collider2D = collider2D;
      // The handlers attached now: one detached since the preparation is not called, and no error.
      for (const auto& [id, handler] : *e.handlers->chain()) handler(record);
    }
    if (e.hasTargetSystem && e.resolvedTarget &&
        (e.action == ParticleEventAction::EmitOnTarget || e.action == ParticleEventAction::EmitAndCall))
      system.PostEmission(*e.resolvedTarget, P, W, C);
  }
}

namespace {

Vector3 CurrentVelocity(const ParticleEngineSystem& system, int index) {
  // The overloads call this before SendEvent has checked the index, hence the test here; a
  // negative index becomes a huge unsigned value and gives zero.
  const auto i = static_cast<std::size_t>(index);
  return i < system.particleArrays.velocity.size() ? system.particleArrays.velocity[i] : Vector3::zero;
}

}  // namespace

void SendParticleEvent(ParticleEngineSystem& system, ParticleEventCondition condition, int index) {
  // The system is passed twice, the second time as its own live settings, whereas a pass uses the
  // snapshot in its work item.
  SendEvent(system, system.events, system, condition, index, {}, {}, {}, CurrentVelocity(system, index));
}

void SendParticleEvent(ParticleEngineSystem& system, ParticleEventCondition condition, int index,
                       Vector3 vector) {
  SendEvent(system, system.events, system, condition, index, {}, {}, {}, vector);
}

void SendParticleEvent(ParticleEngineSystem& system, ParticleEventCondition condition, int index,
                       engine::Ref<engine::Transform> transform) {
  SendEvent(system, system.events, system, condition, index, transform, {}, {},
            CurrentVelocity(system, index));
}

void SendParticleEvent(ParticleEngineSystem& system, ParticleEventCondition condition, int index,
                       engine::Ref<engine::Transform> transform, engine::Ref<engine::Collider> collider) {
  SendEvent(system, system.events, system, condition, index, transform, collider, {},
            CurrentVelocity(system, index));
}

void SendParticleEvent(ParticleEngineSystem& system, ParticleEventCondition condition, int index,
                       engine::Ref<engine::Transform> transform, engine::Ref<engine::Collider2D> collider2D) {
  SendEvent(system, system.events, system, condition, index, transform, {}, collider2D,
            CurrentVelocity(system, index));
}

void InstallEventSink(ParticleEngineSystem& system) {
  // Captures nothing and takes the system as an argument, so the sink holds no pointer that could
  // outlive it.
  system.eventSink = [](ParticleEngineSystem& s, int index, ParticleEventCondition condition) {
    SendParticleEvent(s, condition, index);
  };
}

void PrepareEvents(ParticleEngineSystem& s, CalculationWorkItem& item) {
  item.hasEvents = !s.events.empty();
  item.timerFired = false;
  if (!item.hasEvents) return;
  // A sink that is already set is kept.
  if (!s.eventSink) InstallEventSink(s);
  auto copies = std::make_shared<ParticleEventList>();
  for (const std::shared_ptr<ParticleEvent>& e : s.events) {
    // Has to come before the target is read and the copy is made, as both use what it resolves.
    e->PrepareFrame();
    if (ParticleEngineSystem* target = e->resolvedTarget;
        target && e->action != ParticleEventAction::CallHandlers) {
      // This runs for every pass, so the search keeps the sender from being listed again each
      // time.
      const bool listed =
          std::any_of(target->eventSenders.begin(), target->eventSenders.end(),
                      [&](const engine::Ref<ParticleEngineSystem>& r) { return r.Get() == &s; });
      if (!listed) target->eventSenders.emplace_back(&s);
    }
    // The timer advances on the live event, because the copy is replaced at the next preparation
    // and would lose the elapsed time.
    if (e->condition == ParticleEventCondition::Time) item.timerFired = e->CheckTimer();
    copies->push_back(std::make_shared<ParticleEvent>(*e));
  }
  // Repeats SendEvent's test for calling handlers and must change along with it. Disabled events
  // count too, so the flag can be false although no handler will run.
  item.eventsOnlyPost = std::none_of(copies->begin(), copies->end(), [](const auto& e) {
    return e->hasHandler &&
           (e->action == ParticleEventAction::CallHandlers || e->action == ParticleEventAction::EmitAndCall);
  });
  // The pass delivers from these copies and its own settings snapshot, never from the live list.
  const CalculationWorkItem* settingsOwner = &item;
  // The copies are shared and live as long as this function, but the item is held by plain
  // address: it must stay in place while the function can be called, and a copied item would still
  // read the first one's settings.
  item.sendEvent = [copies, settingsOwner](ParticleEngineSystem& system, int index,
                                           ParticleEventCondition c) {
    const auto i = static_cast<std::size_t>(index);
    SendEvent(system, *copies, settingsOwner->settings, c, index, {}, {}, {},
              system.particleArrays.velocity[i]);
  };
}

}  // namespace effects
