/*
 * Turns each frame's accelerometer reading into one value and sends it to the single destination
 * the mapping names. The axis is taken on enable, and only for the AxisValue mapping, so the kind
 * must be settled before then: Update writes through steerAxis without testing it.
 */
#include "stock/widgets/device_tilt_axis.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/math/mathf.h"
#include "stock/widgets/axis_registration.h"

namespace stock {

void DeviceTiltAxis::OnEnable() {
  if (mapping.kind == TiltTarget::AxisValue) steerAxis = AdoptOrRegisterAxis(mapping.axisName);
}

void DeviceTiltAxis::OnDisable() {
  if (steerAxis) steerAxis->Unregister();
}

float DeviceTiltAxis::TiltValue(const engine::Vector3& a) const {
  float angle = 0.0f;
  // A zero vector skips the centre offset as well, so the angle stays 0 and the result is 0.
  if (a != engine::Vector3::zero) {
    if (tiltAround == TiltAround::ForwardAxis)
      angle = std::atan2(a.x, -a.y) * engine::Mathf::Rad2Deg + centreAngleOffset;
    else if (tiltAround == TiltAround::SidewaysAxis)
      angle = std::atan2(a.z, -a.y) * engine::Mathf::Rad2Deg + centreAngleOffset;
  }
  // With a full tilt of 25, an angle of 12.5 gives 0.75 and so 0.5, while 40 is clamped to 1.
  return engine::Mathf::InverseLerp(-fullTiltAngle, fullTiltAngle, angle) * 2.0f - 1.0f;
}

void DeviceTiltAxis::Update() {
  const float value = TiltValue(engine::Input::acceleration());
  const float pixels = value * static_cast<float>(engine::Screen::width());
  switch (mapping.kind) {
    case TiltTarget::AxisValue: steerAxis->SetValue(value); break;
    case TiltTarget::PointerX: VirtualInputHub::SetPointerX(pixels); break;
    case TiltTarget::PointerY: VirtualInputHub::SetPointerY(pixels); break;
    case TiltTarget::PointerZ: VirtualInputHub::SetPointerZ(pixels); break;
  }
}

}  // namespace stock
