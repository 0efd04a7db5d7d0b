#pragma once
// DeviceTiltAxis: the accelerometer's tilt, every frame, as a value -1..1: the angle of the
// acceleration about the chosen axis (0 when it is exactly zero) plus the offset, mapped from
// -fullTiltAngle..fullTiltAngle and clamped. It goes to a named axis, or, times the screen width
// in pixels, to one component of the hub's virtual pointer (all three by the width).

#include <string>

#include "platform/object/component.h"
#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {

enum class TiltTarget : int { AxisValue = 0, PointerX = 1, PointerY = 2, PointerZ = 3 };
enum class TiltAround : int { ForwardAxis = 0, SidewaysAxis = 1 };

struct TiltMapping {
  TiltTarget kind = TiltTarget::AxisValue;
  std::string axisName;
};

class DeviceTiltAxis final : public engine::Script {
 public:
  ENGINE_COMPONENT(DeviceTiltAxis)

  TiltMapping mapping;
  TiltAround tiltAround = TiltAround::ForwardAxis;
  float fullTiltAngle = 25.0f;     // degrees
  float centreAngleOffset = 0.0f;  // degrees
  NamedAxisPtr steerAxis;          // only for the AxisValue mapping

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  // The tilt value -1..1 of an acceleration.
  [[nodiscard]] float TiltValue(const engine::Vector3& acceleration) const;
};

}  // namespace stock
