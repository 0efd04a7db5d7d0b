#pragma once
// The navigation module's frame service: after Update (the AfterUpdate phase), every enabled
// NavMeshAgent on an active object takes one step of Time::deltaTime(), in creation order.

namespace engine {

class Engine;
class NavMeshAgent;

// Adds the agents' step to the engine's AfterUpdate phase, under the name "navigation".
void InstallNavigation(Engine& engine);

// Forgets every registered agent (between test worlds).
void ResetNavigationForTests();

namespace detail {
// Agents register from OnEnable and unregister from OnDisable.
void RegisterAgent(NavMeshAgent& agent);
void UnregisterAgent(NavMeshAgent& agent);
}  // namespace detail

}  // namespace engine
