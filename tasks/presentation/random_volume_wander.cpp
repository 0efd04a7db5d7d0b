/*
 * Nudges an audio source's volume by a random step on a repeating timer. The running value lives
 * in the volume field and is written to the source but never read back, so a volume set elsewhere
 * lasts only until the next step.
 */
#include "tasks/presentation/random_volume_wander.h"

#include <string>

#include "game/common/scene_access.h"
#include "platform/math/random.h"
#include "platform/runtime/checked.h"
#include "tasks/presentation/presentation_names.h"

namespace tasks {
namespace {

const engine::Array<float> kSteps{0.1f, 0.2f, 0.3f, -0.1f, -0.3f, -0.2f};
constexpr float kBelowZero = 0.1f;
constexpr float kAboveOne = 0.9f;

}  // namespace

const engine::MethodTable& RandomVolumeWander::Table() {
  static const engine::MethodTable table = engine::MethodTable::Of<RandomVolumeWander>().Add(
      std::string(VolumeStepMethodName), &RandomVolumeWander::StepVolume);
  return table;
}

float RandomVolumeWander::SteppedVolume(float volume, int draw) {
  // From 0.95, draw 1 gives 1.15 and so returns 0.9; draw must be a valid index of kSteps.
  const float next = volume + kSteps[draw];
  if (next < 0.0f) return kBelowZero;
  if (next > 1.0f) return kAboveOne;
  return next;
}

void RandomVolumeWander::Start() { InvokeRepeating(VolumeStepMethodName, 0.0f, kStepSeconds); }

void RandomVolumeWander::StepVolume() {
  volume = SteppedVolume(volume, engine::Random::Range(0, kSteps.Length()));
  game::AudioOf(gameObject()).set_volume(volume);
}

}  // namespace tasks
