#pragma once
// NavAgentCharacterDriver: drives an AnimatedCapsuleCharacter toward a target along a navigation
// agent's desired velocity, and with a zero move once within the agent's stopping distance. The
// agent (on the object or a child) moves with the object but never turns it: the character does.

#include "platform/navigation/nav_mesh_agent.h"
#include "platform/object/component.h"
#include "platform/object/transform.h"
#include "stock/characters/animated_capsule_character.h"

namespace stock {

class NavAgentCharacterDriver final : public engine::Script {
 public:
  ENGINE_COMPONENT(NavAgentCharacterDriver)

  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<AnimatedCapsuleCharacter> character;
  engine::Ref<engine::Transform> target;  // none: the agent keeps its last destination

  void Start() override;
  void Update() override;
  void SetTarget(const engine::Ref<engine::Transform>& newTarget) { target = newTarget; }
};

}  // namespace stock
