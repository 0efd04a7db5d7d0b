/*
 * Drives a camera's field of view from a curve over time. Prepare stores the resting angle that
 * Progress and FovAt measure from, so it must run before either coroutine. RaiseFov steps time up
 * and LowerFov steps it down, both starting from wherever the view stands now.
 */
#include "stock/first_person/field_of_view_pulse.h"

#include <cmath>
#include <string>

#include "platform/loop/time.h"
#include "platform/runtime/exceptions.h"
#include "stock/first_person/first_person_names.h"

namespace stock {

void FieldOfViewPulse::CheckReady(const engine::Ref<engine::Camera>& target) const {
  if (!target) throw engine::ArgumentNullError(std::string(FovPulseMissingCameraMessage));
  if (!increaseCurve) throw engine::InvalidOperationError(std::string(FovPulseMissingCurveMessage));
}

void FieldOfViewPulse::Prepare(const engine::Ref<engine::Camera>& target) {
  CheckReady(target);
  camera = target;
  originalFov = target->fieldOfView;
}

float FieldOfViewPulse::Progress() const {
  // With 60 degrees at rest and an increase of 3, a view of 61.5 gives 0.5; the increase must not
  // be zero.
  return std::abs((camera->fieldOfView - originalFov) / fovIncrease);
}

float FieldOfViewPulse::FovAt(float t, float span) const {
  return originalFov + increaseCurve->Evaluate(t / span) * fovIncrease;
}

engine::Coroutine FieldOfViewPulse::RaiseFov() {
  float t = Progress();
  while (t < timeToIncrease) {
    camera->fieldOfView = FovAt(t, timeToIncrease);
    t += engine::Time::deltaTime();
    co_await engine::WaitForEndOfFrame{};
  }
}

engine::Coroutine FieldOfViewPulse::LowerFov() {
  float t = Progress();
  while (t > 0.0f) {
    camera->fieldOfView = FovAt(t, timeToDecrease);
    t -= engine::Time::deltaTime();
    co_await engine::WaitForEndOfFrame{};
  }
  // The loop's last sample lies at a time above zero, so the resting angle is set outright.
  camera->fieldOfView = originalFov;
}

}  // namespace stock
