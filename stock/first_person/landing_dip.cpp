/*
 * Computes the landing dip's offset in two timed halves, down then up, which the owner reads
 * between steps.
 */
#include "stock/first_person/landing_dip.h"

#include "platform/loop/time.h"
#include "platform/math/mathf.h"

namespace stock {

engine::Coroutine LandingDip::DipRoutine() {
  float t = 0.0f;
  while (t < duration) {
    offset = engine::Mathf::Lerp(0.0f, amount, t / duration);
    t += engine::Time::deltaTime();
    co_await engine::WaitForFixedUpdate{};
  }
  t = 0.0f;
  while (t < duration) {
    offset = engine::Mathf::Lerp(amount, 0.0f, t / duration);
    t += engine::Time::deltaTime();
    co_await engine::WaitForFixedUpdate{};
  }
  // The second loop stops short of its end, leaving a remainder to clear.
  offset = 0.0f;
}

}  // namespace stock
