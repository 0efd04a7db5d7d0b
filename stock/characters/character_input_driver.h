#pragma once
// CharacterInputDriver: drives an AnimatedCapsuleCharacter from the hub, relative to the main
// camera (or to the world without one, after one warning). Update latches a jump press until the
// next fixed step, which reads the axes and the crouch key (C) and drives the character.

#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/transform.h"
#include "stock/characters/animated_capsule_character.h"

namespace stock {

class CharacterInputDriver final : public engine::Script {
 public:
  ENGINE_COMPONENT(CharacterInputDriver)

  engine::Ref<AnimatedCapsuleCharacter> character;
  engine::Ref<engine::Transform> cameraTransform;
  engine::Vector3 cameraForward;
  engine::Vector3 move;
  bool jump = false;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
};

}  // namespace stock
