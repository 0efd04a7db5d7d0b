/*
 * Steers by turning first and then moving along the car's own forward axis, so it follows a curve
 * toward the target instead of sliding straight to it.
 */
#include "scenes/stock/utilities/route_demo_driver.h"

#include <fmt/format.h>

#include "platform/loop/time.h"
#include "platform/runtime/log.h"

namespace scenes {

void RouteDemoDriver::Update() {
  const float dt = engine::Time::deltaTime();
  engine::Vector3 toTarget = tracker->target->position() - transform().position();
  toTarget.y = 0.0f;
  // Almost on top of the target there is no usable direction, so the heading is kept.
  if (toTarget.magnitude() > 0.01f)
    transform().set_rotation(engine::Quaternion::RotateTowards(
        transform().rotation(), engine::Quaternion::LookRotation(toTarget), turnRate * dt));
  transform().Translate(engine::Vector3(0.0f, 0.0f, speed * dt), engine::Space::Self);

  const float length = tracker->route->Length();
  // With a length of 80, lap 1 is logged at 80 and lap 2 at 160. An empty route would otherwise
  // count a lap every frame.
  if (length > 0.0f && tracker->progressDistance >= length * static_cast<float>(laps + 1)) {
    ++laps;
    engine::Debug::Log(fmt::format("{} lap {}", name(), laps));
  }
}

}  // namespace scenes
