/*
 * Draws one signed speed and turns by it per frame: 30 degrees per second over 0.02 seconds gives
 * 0.6 degrees.
 */
#include "game/widgets/random_spinner.h"

#include "platform/loop/time.h"
#include "platform/math/random.h"
#include "platform/object/transform.h"

namespace game {

void RandomSpinner::Start() { spinSpeed = engine::Random::Range(-kMaxSpinSpeed, kMaxSpinSpeed); }

void RandomSpinner::Update() {
  transform().Rotate(engine::Vector3(0.0f, 0.0f, spinSpeed * engine::Time::deltaTime()), engine::Space::Self);
}

}  // namespace game
