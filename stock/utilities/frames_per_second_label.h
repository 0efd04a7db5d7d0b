#pragma once
// FramesPerSecondLabel: shows the frame rate on its object's text, measured over half-second
// periods of real time (twice the frames counted in one).

#include "platform/object/component.h"
#include "platform/ui/text.h"

namespace stock {

class FramesPerSecondLabel final : public engine::Script {
 public:
  ENGINE_COMPONENT(FramesPerSecondLabel)

  static constexpr float kPeriod = 0.5f;  // seconds

  int frameCount = 0;
  float nextPeriod = 0.0f;  // real time since start-up
  int currentFps = 0;
  engine::Ref<engine::Text> text;

  void Start() override;
  void Update() override;
};

}  // namespace stock
