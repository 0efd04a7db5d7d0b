#pragma once
// RandomVolumeWander: lets its audio source's volume wander at random. Every 0.1 s (the first
// step at start) the volume takes one of six steps; a volume pushed below 0 becomes 0.1 and one
// pushed above 1 becomes 0.9.

#include "platform/object/component.h"

namespace tasks {

class RandomVolumeWander : public engine::Script {
 public:
  ENGINE_COMPONENT(RandomVolumeWander)

  static constexpr float kStepSeconds = 0.1f;

  float volume = 0.0f;

  // The volume after step `draw` (0 to 5: +0.1, +0.2, +0.3, -0.1, -0.3, -0.2) from `volume`.
  [[nodiscard]] static float SteppedVolume(float volume, int draw);

  void Start() override;
  void StepVolume();

  static const engine::MethodTable& Table();
  [[nodiscard]] const engine::MethodTable& Methods() const override { return Table(); }
};

}  // namespace tasks
