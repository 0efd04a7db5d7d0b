/*
 * Each frame refreshes the agent's destination and passes its desired velocity to the character as
 * the move.
 */
#include "stock/characters/nav_agent_character_driver.h"

#include "platform/object/game_object.h"

namespace stock {

void NavAgentCharacterDriver::Start() {
  agent = gameObject().GetComponentInChildren<engine::NavMeshAgent>();
  character = GetComponent<AnimatedCapsuleCharacter>();
  agent->updateRotation = false;
  agent->updatePosition = true;
}

void NavAgentCharacterDriver::Update() {
  engine::NavMeshAgent& a = *agent;
  if (target) a.SetDestination(target->position());
  // Drive still runs after arrival, with zero, so ground checks, extra gravity and animator
  // updates go on.
  if (a.remainingDistance() > a.stoppingDistance)
    character->Drive(a.desiredVelocity(), false, false);
  else
    character->Drive(engine::Vector3::zero, false, false);
}

}  // namespace stock
