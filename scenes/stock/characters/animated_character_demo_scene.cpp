// The animated character demonstration: one character on the stick, one following it on a
// navigation agent, around the beam. The log says when the runner crouches and stands up.
#include <string>

#include "platform/animation/animator.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/log.h"
#include "scenes/stock/characters/stock_demo_kit.h"
#include "scenes/stock/characters/stock_demo_scenes.h"
#include "stock/characters/animated_capsule_character.h"
#include "stock/characters/character_input_driver.h"
#include "stock/characters/character_names.h"
#include "stock/characters/nav_agent_character_driver.h"

namespace scenes {
namespace {

using namespace stock_demo;

constexpr float kRunSpeed = 3.0f;  // units per second of root motion at Forward 1

// Logs "<character> crouches" and "<character> stands up" when its crouch changes.
class CrouchReporter final : public engine::Script {
 public:
  ENGINE_COMPONENT(CrouchReporter)

  bool crouching = false;  // as last logged

  void Update() override {
    const bool now = GetComponent<stock::AnimatedCapsuleCharacter>()->crouching;
    if (now == crouching) return;
    crouching = now;
    engine::Debug::Log(name() + (crouching ? " crouches" : " stands up"));
  }
};

// A character with the animator controller its script expects: the grounded state moves it
// forward by root motion as fast as its Forward parameter says.
stock::AnimatedCapsuleCharacter& Character(std::string name, const Vector3& at) {
  GameObject& body = GameObject::Create(std::move(name));
  body.transform().set_position(at);
  body.AddComponent<engine::Rigidbody>();
  auto& capsule = body.AddComponent<engine::CapsuleCollider>();
  capsule.height = 1.8f;
  capsule.radius = 0.3f;
  capsule.center = {0.0f, 0.9f, 0.0f};
  auto& animator = body.AddComponent<engine::Animator>();
  animator.AddState(std::string(stock::GroundedStateName), 1.0f, true);
  for (std::string_view param : {stock::ForwardParam, stock::TurnParam, stock::JumpName, stock::JumpLegParam})
    animator.AddParameter(std::string(param), engine::AnimatorParameterType::Float);
  for (std::string_view param : {stock::CrouchBool, stock::OnGroundBool})
    animator.AddParameter(std::string(param), engine::AnimatorParameterType::Bool);
  animator.SetRootVelocity(stock::GroundedStateName, {0.0f, 0.0f, kRunSpeed});
  animator.SetRootVelocityScale(stock::GroundedStateName, stock::ForwardParam);
  auto& character = body.AddComponent<stock::AnimatedCapsuleCharacter>();
  character.groundCheckDistance = 0.2f;  // a little slack over the resting contact
  return character;
}

}  // namespace

void BuildAnimatedCharacterDemoScene() {
  Ground();
  Box("Beam", {0.0f, 1.35f, 4.0f}, {6.0f, 0.3f, 1.4f});  // crouch to pass under
  MainCamera({0.0f, 8.0f, -10.0f}).transform().set_eulerAngles({30.0f, 0.0f, 0.0f});

  stock::AnimatedCapsuleCharacter& player = Character("Runner", {0.0f, 0.0f, 0.0f});
  player.gameObject().AddComponent<stock::CharacterInputDriver>();
  player.gameObject().AddComponent<CrouchReporter>();
  ReportPosition(player.gameObject());

  stock::AnimatedCapsuleCharacter& follower = Character("Follower", {-4.0f, 0.0f, -2.0f});
  auto& agent = follower.gameObject().AddComponent<engine::NavMeshAgent>();
  agent.speed = kRunSpeed;
  agent.stoppingDistance = 1.5f;
  agent.radius = 0.4f;  // a little more than the capsule's, so it clears the beam's ends
  auto& driver = follower.gameObject().AddComponent<stock::NavAgentCharacterDriver>();
  driver.SetTarget(engine::Ref<engine::Transform>(&player.transform()));
  ReportPosition(follower.gameObject());

  TouchControls({.paceBar = true});
}

}  // namespace scenes
