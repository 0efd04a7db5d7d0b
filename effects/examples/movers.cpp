/*
 * Moves or turns the object that each script sits on, a little in every Update. The drifting mover
 * randomises its start values once in Start, then integrates them frame by frame. The rotation
 * repeater splits its work: a repeating call replaces the target rotation, and Update turns toward
 * whichever target is current.
 */
#include "effects/examples/movers.h"

#include <cmath>
#include <string>

#include "effects/examples/script_names.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/object/transform.h"

namespace effects {

using engine::Random;
using engine::Time;
using engine::Vector3;

void ConstantTranslator::Update() {
  transform().Translate(velocity * Time::deltaTime(), engine::Space::Self);
}

namespace {

// Adds to each component a random share of `jitter`, centred on 0.
void Jitter(Vector3& value, const Vector3& jitter) {
  // Jitter is the full width of the range: 2 with a draw of 0.75 adds 1.5 - 1 = 0.5, and 0 leaves
  // the axis unchanged.
  for (int axis = 0; axis < 3; ++axis) value[axis] += Random::value() * jitter[axis] - jitter[axis] / 2.0f;
}

}  // namespace

void RandomDriftMover::Start() {
  LanguageScript::Start();
  Jitter(acceleration, accelerationJitter);
  Jitter(velocity, velocityJitter);
}

void RandomDriftMover::Update() {
  const float dt = Time::deltaTime();
  for (int axis = 0; axis < 3; ++axis)
    if (std::abs(velocity[axis]) < stopThreshold) velocity[axis] = 0.0f;
  velocity += acceleration * dt;
  elapsed += dt;
  for (int axis = 0; axis < 3; ++axis) {
    // With the default damping of 1 both ends are equal, so the velocity is kept.
    dampedValue = engine::Mathf::Lerp(velocity[axis], velocity[axis] * damping, elapsed);
    velocity[axis] = dampedValue;
  }
  transform().Translate(velocity * dt, engine::Space::Self);
  // The fall has its own speed, so damping does not touch it, and world space keeps it vertical
  // however the object is turned.
  fallSpeed += gravity * dt;
  transform().Translate(Vector3(0.0f, fallSpeed, 0.0f) * dt, engine::Space::World);
}

const engine::MethodTable& RandomRotationRepeater::Table() {
  // Registers PickTarget under the same constant that Start hands to InvokeRepeating, so the two
  // names cannot drift apart.
  static const engine::MethodTable table = engine::MethodTable::Of<RandomRotationRepeater>().Add(
      std::string(PickTargetMethodName), &RandomRotationRepeater::PickTarget);
  return table;
}

void RandomRotationRepeater::Start() {
  LanguageScript::Start();
  PickTarget();
  InvokeRepeating(PickTargetMethodName, 0.0f, interval);
}

void RandomRotationRepeater::Update() {
  transform().set_rotation(
      engine::Quaternion::Lerp(transform().rotation(), targetRotation, Time::time() * Time::deltaTime()));
}

void RandomRotationRepeater::PickTarget() { targetRotation = Random::rotation(); }

void FixedAxisRotator::Update() {
  transform().Rotate(Vector3(xSpeed, ySpeed, zSpeed) * Time::deltaTime(), engine::Space::Self);
}

}  // namespace effects
