#pragma once
// Internal: finding the object that takes a pointer event and calling its handlers.

#include <vector>

#include "platform/loop/guard.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"

namespace engine::detail {

// A component takes events while its object is active and, for a Behaviour, while it is enabled.
[[nodiscard]] bool TakesEvents(const Component& component) noexcept;

template <class Handler>
[[nodiscard]] bool HasHandler(const GameObject& object) {
  for (const auto& c : object.components())
    if (dynamic_cast<Handler*>(c.get()) && TakesEvents(*c)) return true;
  return false;
}

// The object itself or its nearest ancestor with a component taking `Handler` events; none when
// there is none (or `start` is none).
template <class Handler>
[[nodiscard]] Ref<GameObject> FindHandlerUpwards(const Ref<GameObject>& start) {
  GameObject* object = start.Get();
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parentPtr())
    if (HasHandler<Handler>(t->gameObject())) return Ref<GameObject>(t->gameObject());
  return {};
}

// Calls `call(handler)` on every component of `target` taking `Handler` events, each guarded.
// Handlers may destroy or add components: the walk goes over a snapshot of checked handles.
template <class Handler, class Call>
void Execute(const Ref<GameObject>& target, Call&& call) {
  GameObject* object = target.Get();
  if (!object) return;
  std::vector<Ref<Component>> parts;
  parts.reserve(object->components().size());
  for (const auto& c : object->components()) parts.emplace_back(c.get());
  for (const auto& part : parts) {
    Component* c = part.Get();
    if (!c || !TakesEvents(*c)) continue;
    if (auto* handler = dynamic_cast<Handler*>(c)) Guarded([&] { call(*handler); });
  }
}

}  // namespace engine::detail
