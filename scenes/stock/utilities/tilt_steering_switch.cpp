/*
 * Keeps no flag of its own: the control's active state is compared with the current reading, so
 * only a change switches and logs.
 */
#include "scenes/stock/utilities/tilt_steering_switch.h"

#include "platform/input/input.h"
#include "platform/runtime/log.h"

namespace scenes {

void TiltSteeringSwitch::Update() {
  const bool tilted = engine::Input::acceleration() != engine::Vector3::zero;
  if (tilted == tiltControl->activeSelf()) return;
  tiltControl->SetActive(tilted);
  engine::Debug::Log(tilted ? "Tilt steering on" : "Tilt steering off");
}

}  // namespace scenes
