/*
 * Both scripts write their transform once per frame: AutoMover by steps scaled to the elapsed
 * time, OffsetFollower by an absolute position.
 */
#include "stock/utilities/auto_mover.h"

#include "platform/loop/time.h"

namespace stock {

// Without this the first real-time step would span all the time since start-up.
void AutoMover::Start() { lastRealTime = engine::Time::realtimeSinceStartup(); }

void AutoMover::Update() {
  float dt = engine::Time::deltaTime();
  if (ignoreTimescale) {
    const float now = engine::Time::realtimeSinceStartup();
    dt = now - lastRealTime;
    lastRealTime = now;
  }
  transform().Translate(moveUnitsPerSecond.value * dt, moveUnitsPerSecond.space);
  transform().Rotate(rotateDegreesPerSecond.value * dt, rotateDegreesPerSecond.space);
}

void OffsetFollower::LateUpdate() { transform().set_position(target->position() + offset); }

}  // namespace stock
