/*
 * Changes one property of a system or object from the time, a distance, a view angle or a click.
 * The distance and view scripts write their result in every Update, so a value set elsewhere lasts
 * only until their next one. The click scripts flip the current state once per press.
 */
#include "effects/examples/switch_examples.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"

namespace effects {

using engine::Input;
using engine::Vector3;

void SineMover::Start() {
  system = GetComponent<ParticleEngineSystem>();
  baseOffset = system->layerOffset;
}

void SineMover::Update() {
  const float t = engine::Time::time();
  // Built from the offset saved at Start, so the movement does not accumulate: at time 0 it adds
  // (0.1, 0, 0.1) with the default amplitude.
  system->layerOffset = baseOffset + Vector3(std::cos(t), std::sin(t), std::cos(t)) * amplitude;
}

void ProximityToggle::Update() {
  system->emit = Vector3::Distance(target->position(), system->transform().position()) <= range;
}

void ParticleEmitToggle::Update() {
  if (Input::GetMouseButtonDown(0)) ParticleEngineSystem::SetEmit(*system, !system->emit);
}

void ProximityActivator::Update() {
  system->gameObject().SetActive(Vector3::Distance(target->position(), system->transform().position()) <=
                                 range);
}

void ClickActiveToggle::Update() {
  if (Input::GetMouseButtonDown(0)) target->SetActive(!target->activeSelf());
}

void SystemViewCuller::Start() {
  if (!system) system = GetComponent<ParticleEngineSystem>();
}

void SystemViewCuller::Update() {
  const Vector3 toSystem = system->transform().position() - viewer->position();
  // Distance is tested first, so the angle matters only for systems nearer than maxDistance.
  if (toSystem.magnitude() >= maxDistance) {
    system->calculate = false;
    return;
  }
  // The angle is measured from the forward axis to one side: 90 degrees covers everything in front
  // of the viewer.
  system->calculate = Vector3::Angle(toSystem, viewer->forward()) < maxAngle;
}

}  // namespace effects
