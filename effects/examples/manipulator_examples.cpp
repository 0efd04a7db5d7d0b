/*
 * Both scripts look their manipulator up once in Start and reach it in Update through Required,
 * which turns an empty pointer into an engine error. The logger only reads particle records, while
 * the ramp writes the manipulator's strength.
 */
#include "effects/examples/manipulator_examples.h"

#include <string>

#include "effects/core/particle_engine_api.h"
#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"

namespace effects {

namespace {

ParticleManipulator& Required(const std::shared_ptr<ParticleManipulator>& manipulator) {
  if (!manipulator) throw engine::MissingReferenceError("there is no manipulator to work with");
  return *manipulator;
}

}  // namespace

// `system` must be set even for a global manipulator, because Update takes the records from it.
void ManipulatorContentsLogger::Start() {
  manipulator = useLocalManipulator ? ParticleEngineApi::GetManipulator(manipulatorIndex, *system)
                                    : ParticleEngineApi::GetGlobalManipulator(manipulatorIndex);
}

// Reads the records handed to the engine particle system on the main thread, never the arrays a
// running pass is writing.
void ManipulatorContentsLogger::Update() {
  const ParticleManipulator& m = Required(manipulator);
  const auto& records = system->particleSystem->records();
  for (std::size_t i = 0; i < records.size(); ++i)
    if (m.Contains(records[i].position, m.transformSnapshot.position))
      engine::Debug::Log(std::string(ContainedParticlePrefix) + std::to_string(i) +
                         std::string(ContainedParticleSuffix));
}

void ManipulatorStrengthRamp::Start() {
  manipulator = ParticleEngineApi::GetManipulator(0, *GetComponent<ParticleEngineSystem>());
}

void ManipulatorStrengthRamp::Update() {
  ParticleManipulator& m = Required(manipulator);
  const float goal = engine::Input::GetMouseButton(0) ? targetStrength : 0.0f;
  // Each frame closes part of the remaining gap, so the change slows near the goal: from 0 toward
  // 3 at rate 2 with 0.1 second frames, strength goes to 0.6, then 1.08.
  m.strength = engine::Mathf::Lerp(m.strength, goal, blendRate * engine::Time::deltaTime());
}

}  // namespace effects
