#pragma once
// The seam between the object model and the engine that runs it. The object model calls these
// hooks when objects are created, activated, enabled or destroyed, and for the script services
// (timed invocation, coroutines); the frame loop implements them. Exactly one world is current.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/object/coroutine.h"
#include "platform/object/method_table.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Behaviour;
class Script;

namespace detail {

class World {
 public:
  virtual ~World() = default;

  // Takes ownership of a new game object; returns it.
  virtual GameObject& Adopt(std::unique_ptr<GameObject> object) = 0;
  // Every game object that is not yet destroyed, in creation order (finds walk this).
  [[nodiscard]] virtual const std::vector<GameObject*>& GameObjects() const = 0;

  // Lifecycle notifications.
  virtual void ComponentAdded(Component& component) = 0;
  virtual void ActiveChanged(GameObject& object) = 0;
  virtual void EnabledChanged(Behaviour& behaviour) = 0;

  // Objects built between BeginBuild and EndBuild get Awake and OnEnable together, at EndBuild.
  virtual void BeginBuild() = 0;
  virtual void EndBuild() = 0;
  // Runs `action` when the current build ends (right away outside a build): the checks that
  // need the whole build wired, such as the user interface's persistent calls.
  virtual void AtBuildEnd(std::function<void()> action) = 0;

  virtual void Destroy(Object& object, float delaySeconds) = 0;
  virtual void DestroyImmediate(Object& object) = 0;
  virtual void DontDestroyOnLoad(GameObject& object) = 0;

  // Timed invocation of a named method on scaled time; period < 0 runs it once.
  virtual void Invoke(Script& target, const MethodEntry& method, float delay, float period) = 0;
  // Cancels the target's pending invocations (of one method name, or all of them).
  virtual void CancelInvoke(Script& target, std::optional<std::string_view> method) = 0;
  [[nodiscard]] virtual bool IsInvoking(const Script& target,
                                        std::optional<std::string_view> method) const = 0;

  virtual CoroutineId StartCoroutine(Script& owner, Coroutine routine) = 0;
  virtual void StopCoroutine(Script& owner, CoroutineId id) = 0;
  virtual void StopAllCoroutines(Script& owner) = 0;
};

// The current world; throws InvalidOperationError when no engine runs.
[[nodiscard]] World& CurrentWorld();
[[nodiscard]] World* TryCurrentWorld() noexcept;
void SetCurrentWorld(World* world) noexcept;

}  // namespace detail
}  // namespace engine
