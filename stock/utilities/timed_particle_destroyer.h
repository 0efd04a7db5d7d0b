#pragma once
// TimedParticleDestroyer: lets the particle systems of its object and children play for a random
// time in [minDuration, maxDuration] (or until Stop), then switches their emission off, tells the
// object and its children by ParticlesStoppedMessageName, waits for the longest start lifetime so
// the last particles can die, and destroys the object.

#include "platform/object/component.h"

namespace stock {

class TimedParticleDestroyer final : public engine::Script {
 public:
  ENGINE_COMPONENT(TimedParticleDestroyer)

  float minDuration = 8.0f;  // seconds
  float maxDuration = 10.0f;
  float maxLifetime = 0.0f;  // the longest start lifetime seen (seconds)
  bool earlyStop = false;

  void Start() override;
  engine::Coroutine Run();
  // Ends the playing phase at the next frame.
  void Stop() { earlyStop = true; }
};

}  // namespace stock
