/*
 * Blends each frame between two end rotations fixed at Start; later changes to angle do not move
 * them.
 */
#include "game/widgets/wobble_rotator.h"

#include <cmath>

#include "platform/loop/time.h"
#include "platform/object/transform.h"

namespace game {

void WobbleRotator::Start() {
  rotationA = engine::Quaternion::AngleAxis(angle, engine::Vector3::forward);
  rotationB = engine::Quaternion::AngleAxis(-angle, engine::Vector3::forward);
}

void WobbleRotator::Update() {
  // Sine 0 gives t = 0.5, the midpoint; sine 1 gives t = 1, which is rotationB.
  const float t = (std::sin(engine::Time::time() * speed) + 1.0f) / 2.0f;
  transform().set_localRotation(engine::Quaternion::Lerp(rotationA, rotationB, t));
}

}  // namespace game
