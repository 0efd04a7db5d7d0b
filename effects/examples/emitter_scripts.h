#pragma once
// Scripts of the legacy particle emitter on their own object: EmitterSizeScaler scales its sizes
// and velocities once at start; EmitterFadeControl holds it silent for `delay` seconds, lets it
// emit for `emitDuration` more and then fades its emission out over `fade` seconds.

#include "effects/examples/language_script.h"

namespace effects {

class EmitterSizeScaler final : public LanguageScript {
 public:
  ENGINE_COMPONENT(EmitterSizeScaler)

  float scale = 1.0f;

  void Start() override;
  void Update() override {}
};

class EmitterFadeControl final : public LanguageScript {
 public:
  ENGINE_COMPONENT(EmitterFadeControl)

  float delay = 0.0f;
  float emitDuration = 0.0f;
  float fade = 1.0f;
  float savedMinEmission = 0.0f;
  float savedMaxEmission = 0.0f;

  void Start() override;
  void Update() override;
};

}  // namespace effects
