/*
 * Both scripts read the emitter's configured values once in Start. The fade control then counts
 * `delay` down past zero, so that one field tells waiting, emitting and fading apart.
 */
#include "effects/examples/emitter_scripts.h"

#include <algorithm>

#include "platform/loop/time.h"
#include "platform/object/game_object.h"
#include "platform/particles/particle_emitter.h"

namespace effects {

using engine::ParticleEmitter;

void EmitterSizeScaler::Start() {
  LanguageScript::Start();
  const engine::Ref<ParticleEmitter> emitter = GetComponent<ParticleEmitter>();
  emitter->minSize *= scale;
  emitter->maxSize *= scale;
  emitter->worldVelocity *= scale;
  emitter->localVelocity *= scale;
  emitter->rndVelocity *= scale;
  emitter->angularVelocity *= scale;
  emitter->rndAngularVelocity *= scale;
}

void EmitterFadeControl::Start() {
  LanguageScript::Start();
  const engine::Ref<ParticleEmitter> emitter = GetComponent<ParticleEmitter>();
  savedMinEmission = emitter->minEmission;
  savedMaxEmission = emitter->maxEmission;
  emitter->emit = false;
}

void EmitterFadeControl::Update() {
  const float dt = engine::Time::deltaTime();
  const engine::Ref<ParticleEmitter> emitter = GetComponent<ParticleEmitter>();
  // With delay 1 and emitDuration 2, emission starts when delay reaches 0 and fading when it
  // reaches -2, where the countdown stops.
  if (delay + emitDuration > 0.0f) delay -= dt;
  if (delay <= 0.0f && !emitter->emit) emitter->emit = true;
  if (delay + emitDuration <= 0.0f) {
    // Scales the saved rates, not the current ones, so the reduction does not compound from frame
    // to frame.
    emitter->minEmission = fade * savedMinEmission;
    emitter->maxEmission = fade * savedMaxEmission;
    fade = std::max(fade - dt, 0.0f);
  }
}

}  // namespace effects
