/*
 * Start launches one coroutine that runs the phases in order: play, end emission, send the
 * message, wait, destroy. Stop only sets a flag that the play loop reads, so calling it after that
 * loop changes nothing.
 */
#include "stock/utilities/timed_particle_destroyer.h"

#include <algorithm>
#include <string>

#include "platform/loop/time.h"
#include "platform/math/random.h"
#include "platform/object/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/runtime/log.h"
#include "stock/utilities/utility_names.h"

namespace stock {

void TimedParticleDestroyer::Start() { StartCoroutine(Run()); }

engine::Coroutine TimedParticleDestroyer::Run() {
  const auto systems = gameObject().GetComponentsInChildren<engine::ParticleSystem>();
  // Starts from the field's own value, so a larger value set beforehand acts as a lower limit.
  for (const auto& system : systems) maxLifetime = std::max(maxLifetime, system->main.startLifetime);
  const float stopTime = engine::Time::time() + engine::Random::Range(minDuration, maxDuration);
  while (engine::Time::time() < stopTime && !earlyStop) co_await engine::NextFrame{};

  engine::Debug::Log(std::string(StoppingLogPrefix) + gameObject().name);
  for (const auto& system : systems)
    if (system) system->emission.enabled = false;
  gameObject().BroadcastMessage(ParticlesStoppedMessageName, {},
                                engine::SendMessageOptions::DontRequireReceiver);
  co_await engine::WaitForSeconds{maxLifetime};
  Destroy(gameObject());
}

}  // namespace stock
