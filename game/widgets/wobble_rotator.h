#pragma once
// WobbleRotator: swings its local rotation between +angle and -angle about the forward axis:
// the normalised blend of the two with factor (sin(time x speed) + 1) / 2, time being the game's
// scaled time since start (so a period of 2 pi / speed seconds).

#include "platform/math/quaternion.h"
#include "platform/object/component.h"

namespace game {

class WobbleRotator : public engine::Script {
 public:
  ENGINE_COMPONENT(WobbleRotator)

  float angle = 40.0f;                                          // degrees
  float speed = 1.5f;                                           // radians of the swing per second
  engine::Quaternion rotationA = engine::Quaternion::identity;  // +angle, set at Start
  engine::Quaternion rotationB = engine::Quaternion::identity;  // -angle, set at Start

  void Start() override;
  void Update() override;
};

}  // namespace game
