#pragma once
// BallDemoReporter: logs where its object is once a second, as "Ball at (x, y, z)", so the log
// shows where the player rolled it; a ball lying still is reported once, not every second.

#include <string>

#include "platform/object/component.h"

namespace scenes {

class BallDemoReporter final : public engine::Script {
 public:
  ENGINE_COMPONENT(BallDemoReporter)

  static constexpr float kPeriod = 1.0f;  // seconds
  float nextReport = kPeriod;             // time since the scene loaded
  std::string lastLine;

  void Update() override;
};

}  // namespace scenes
