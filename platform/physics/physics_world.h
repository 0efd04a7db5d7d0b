#pragma once
// The physics module's registries and its step (internal). Components are registered while they
// take part (enabled, object active: from OnEnable to OnDisable), in that order, which is the
// order of query ties and of the step's passes.

#include <vector>

#include "platform/loop/guard.h"
#include "platform/object/game_object.h"
#include "platform/runtime/snapshot_buffers.h"

namespace engine {

class Collider;
class Rigidbody;
class SpringJoint;
class Collider2D;
class Rigidbody2D;

namespace detail {

void Register(Collider& collider);
// Also ends the collider's open pairs, sending their exit messages now.
void Unregister(Collider& collider);
void Register(Rigidbody& body);
void Unregister(Rigidbody& body);
void Register(SpringJoint& joint);
void Unregister(SpringJoint& joint);
void Register(Collider2D& collider);
void Unregister(Collider2D& collider);
void Register(Rigidbody2D& body);
void Unregister(Rigidbody2D& body);

[[nodiscard]] const std::vector<Collider*>& RegisteredColliders();
[[nodiscard]] const std::vector<Collider2D*>& RegisteredColliders2D();

void StepPhysics(float dt);
void ResetPhysicsWorld();

// Calls `message` on each script of `target` that physics messages reach: on an active object
// not being destroyed, awake, enabled or not. Stops when a call deactivates or destroys the
// object. Each call is guarded.
template <class F>
void SendToScripts(const Ref<GameObject>& target, F&& message) {
  auto reachable = [&target] {
    const GameObject* o = target.Get();
    return o && o->activeInHierarchy() && !o->destroyPending;
  };
  if (!reachable()) return;
  static SnapshotBuffers<Ref<Script>> buffers;  // a message may send messages of its own
  const auto scripts = buffers.Take();
  for (const auto& c : target->components())
    if (auto* script = ComponentCast<Script>(c.get())) scripts->emplace_back(script);
  for (const auto& ref : *scripts) {
    if (!reachable()) return;
    Script* script = ref.Get();
    if (!script || !script->life().awoken || script->life().destroyPending) continue;
    Guarded([&] { message(*script); });
  }
}

}  // namespace detail
}  // namespace engine
