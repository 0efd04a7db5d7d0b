#pragma once
// The task scripts' steering: turn by spherical interpolation toward the look rotation of the
// target with factor turnRate x frame time, then move along the own forward axis by speed x frame
// time (the mover runs where it faces, it does not step onto the target).

#include "platform/loop/time.h"
#include "platform/math/quaternion.h"
#include "platform/object/transform.h"

namespace tasks {

inline void SteerToward(engine::Transform& body, const engine::Vector3& target, float turnRate, float speed) {
  const float dt = engine::Time::deltaTime();
  body.set_rotation(engine::Quaternion::Slerp(
      body.rotation(), engine::Quaternion::LookRotation(target - body.position()), turnRate * dt));
  body.set_position(body.position() + body.forward() * (speed * dt));
}

}  // namespace tasks
