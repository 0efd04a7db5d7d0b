#pragma once
// TiltSteeringSwitch: hands the steering to the device's tilt while the device reports an
// acceleration, and back to the on-screen buttons when it reports none (the headless device has
// no accelerometer until an input script tilts it). The tilt writes its axis every frame, so it
// runs only while it steers: otherwise it would hold the buttons' axis at its own value. Logs
// "Tilt steering on" and "Tilt steering off" at each hand-over.

#include "platform/object/component.h"
#include "platform/object/game_object.h"

namespace scenes {

class TiltSteeringSwitch final : public engine::Script {
 public:
  ENGINE_COMPONENT(TiltSteeringSwitch)

  engine::Ref<engine::GameObject> tiltControl;  // inactive while the buttons steer

  void Update() override;
};

}  // namespace scenes
