#pragma once
// The small scripts the demonstrations add to the objects they create.

#include "platform/object/component.h"

namespace input {

// Spins its object about its own z axis. PhysicsGestureDemo adds it to a ball's tap marker; a
// long press on the ball speeds it up by 10 % per frame.
class DemoSpinner final : public engine::Script {
 public:
  ENGINE_COMPONENT(DemoSpinner)

  float degreesPerSecond = 90.0f;

  void Update() override;
};

// Destroys its object `lifetime` seconds after it starts. TouchSpawnDemo adds it to every ball it
// spawns, so that the scene does not fill up.
class DemoLifetime final : public engine::Script {
 public:
  ENGINE_COMPONENT(DemoLifetime)

  float lifetime = 10.0f;  // scaled seconds

  void Start() override;
};

}  // namespace input
