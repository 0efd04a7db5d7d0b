/*
 * Keeps one list of agents in ascending instance id, which registration fills and the AfterUpdate
 * step walks.
 */
#include "platform/navigation/navigation_service.h"

#include <algorithm>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace engine {
namespace {

// Enabled agents on active objects, in creation order. Refs, so a missed unregistration can
// never dangle.
std::vector<Ref<NavMeshAgent>>& Agents() {
  static std::vector<Ref<NavMeshAgent>> agents;
  return agents;
}

void StepAgents() {
  const float dt = Time::deltaTime();
  // Walks a copy, so a step that registers or unregisters an agent cannot invalidate the loop.
  const std::vector<Ref<NavMeshAgent>> agents = Agents();
  for (const Ref<NavMeshAgent>& ref : agents)
    if (NavMeshAgent* agent = ref.Get(); agent && agent->isActiveAndEnabled()) agent->Step(dt);
}

}  // namespace

void InstallNavigation(Engine& engine) {
  engine.AddService(ServicePhase::AfterUpdate, "navigation", StepAgents);
}

void ResetNavigationForTests() { Agents().clear(); }

namespace detail {

void RegisterAgent(NavMeshAgent& agent) {
  auto& agents = Agents();
  // Dropping empty refs first lets the search below dereference every ref left, and dropping the
  // agent itself keeps it from being listed twice. With ids 3 and 8 listed, id 5 goes in before 8.
  std::erase_if(agents, [&](const Ref<NavMeshAgent>& r) { return !r || r.Get() == &agent; });
  auto at = std::find_if(agents.begin(), agents.end(), [&](const Ref<NavMeshAgent>& r) {
    return r->GetInstanceID() > agent.GetInstanceID();
  });
  agents.insert(at, Ref<NavMeshAgent>(agent));
}

void UnregisterAgent(NavMeshAgent& agent) {
  std::erase_if(Agents(), [&](const Ref<NavMeshAgent>& r) { return !r || r.Get() == &agent; });
}

}  // namespace detail
}  // namespace engine
