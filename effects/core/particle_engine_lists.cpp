// The static interface's operations on manipulators, events and collision planes.
#include <algorithm>
#include <string>

#include "effects/collisions/particle_collision.h"
#include "effects/core/particle_engine_api.h"
#include "effects/events/particle_event.h"
#include "effects/manipulators/manipulator_preparation.h"

namespace effects {
namespace {

using Api = ParticleEngineApi;
using System = ParticleEngineSystem;

// The element at index modulo the count; none for an empty list.
template <class T>
std::shared_ptr<T> At(const std::vector<std::shared_ptr<T>>& list, int index) {
  // The empty test comes first, because the modulo below would otherwise divide by zero. A
  // negative index into an empty list therefore gives null and does not throw.
  if (list.empty()) return nullptr;
  if (index < 0) throw engine::IndexOutOfRangeError("index " + std::to_string(index) + " is negative");
  // Indices past the end wrap round: with 3 elements, index 7 gives 7 % 3 = 1, the second one.
  return list[static_cast<std::size_t>(index) % list.size()];
}

}  // namespace

std::shared_ptr<ParticleManipulator> Api::CreateManipulator(ManipulatorKind kind, int layerMask,
                                                            engine::Transform& transform, float size,
                                                            float strength) {
  // The namespace qualifier is needed: inside a member function the plain name would find the
  // class's own overloads, which hide the free function. The null pointer means that no system is
  // given.
  return effects::CreateManipulator(kind, layerMask, transform, nullptr, size, strength);
}
std::shared_ptr<ParticleManipulator> Api::CreateManipulator(ManipulatorKind kind, int layerMask,
                                                            engine::Transform& transform, System& system,
                                                            float size, float strength) {
  return effects::CreateManipulator(kind, layerMask, transform, &system, size, strength);
}
std::shared_ptr<ParticleManipulator> Api::CreateManipulator(engine::Transform& transform) {
  // A mask of -1 has every bit set, so no layer is left out; size and strength are both 1.
  return effects::CreateManipulator(ManipulatorKind::Attraction, -1, transform, nullptr, 1.0f, 1.0f);
}
std::shared_ptr<ParticleManipulator> Api::CreateManipulator(engine::Transform& transform, System& system) {
  return effects::CreateManipulator(ManipulatorKind::Attraction, -1, transform, &system, 1.0f, 1.0f);
}
std::shared_ptr<ParticleManipulator> Api::GetManipulator(int index, System& system) {
  return At(system.manipulators, index);
}
std::shared_ptr<ParticleManipulator> Api::GetGlobalManipulator(int index) {
  // Null means either that no manager exists or that its list is empty.
  return instance ? At(instance->manipulators, index) : nullptr;
}

std::shared_ptr<ParticleEvent> Api::CreateEvent() { return std::make_shared<ParticleEvent>(); }
std::shared_ptr<ParticleEvent> Api::CreateEvent(System& system) {
  // push_back can move the list's storage, so no item of this system may be running while it
  // grows.
  system.WaitIdle();
  auto event = std::make_shared<ParticleEvent>();
  system.events.push_back(event);
  InstallEventSink(system);
  return event;
}
void Api::RemoveEvent(int index, System& system) {
  // This test precedes the modulo, so removing from an empty list does nothing, even for a
  // negative index.
  if (system.events.empty()) return;
  if (index < 0) throw engine::IndexOutOfRangeError("event index " + std::to_string(index) + " is negative");
  system.WaitIdle();
  // With 2 events, index 5 removes entry 5 % 2 = 1.
  const std::size_t i = static_cast<std::size_t>(index) % system.events.size();
  if (ParticleEngineSystem* target = system.events[i]->targetSystem.Get())
    std::erase_if(target->eventSenders,
                  [&](const engine::Ref<ParticleEngineSystem>& r) { return r.Get() == &system; });
  system.events.erase(system.events.begin() + static_cast<std::ptrdiff_t>(i));
  // Removing the last event also drops the sink; CreateEvent installs one again with the next
  // event.
  if (system.events.empty()) system.eventSink = nullptr;
}
std::shared_ptr<ParticleEvent> Api::GetEvent(int index, System& system) { return At(system.events, index); }

std::shared_ptr<ParticleCollisionPlane> Api::AddCollisionPlane(System& system) {
  return effects::AddCollisionPlane(system);
}
std::shared_ptr<ParticleCollisionPlane> Api::AddCollisionPlane(System& system, engine::Transform& transform) {
  return effects::AddCollisionPlane(system, &transform);
}

}  // namespace effects
