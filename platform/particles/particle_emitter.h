#pragma once
// ParticleEmitter: the legacy particle emitter, headless. Only its settings are kept, as the
// scenes and scripts set them; nothing is emitted or drawn.

#include "platform/math/vector.h"
#include "platform/object/component.h"

namespace engine {

class ParticleEmitter final : public Component {
 public:
  ENGINE_COMPONENT(ParticleEmitter)

  bool emit = true;
  float minSize = 0.1f;
  float maxSize = 0.1f;
  float minEmission = 50.0f;  // particles per second
  float maxEmission = 50.0f;
  Vector3 worldVelocity;
  Vector3 localVelocity;
  Vector3 rndVelocity;
  float angularVelocity = 0.0f;
  float rndAngularVelocity = 0.0f;
};

}  // namespace engine
