/*
 * Gathers forces between steps, turns them into motion, and answers contacts. The Add methods only
 * fill four accumulators, which Integrate spends and clears as it updates the velocities and then
 * the transform. Depenetrate and ApplyFriction work on the velocities Integrate left, and
 * Depenetrate comes first because the impulse it returns bounds the friction. Position and
 * rotation live in the transform alone, so each of these moves the object directly.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/object/transform.h"
#include "platform/physics/physics_world.h"

namespace engine {
namespace {

constexpr float kMinimumMass = 1e-7f;
constexpr float kStillSlip = 1e-6f;  // metres per second: a contact slower than this holds

// Divides by component. A divisor that is zero, negative or NaN counts as 1, so a bad inertia
// component leaves that part of the torque undivided.
Vector3 Divide(const Vector3& v, const Vector3& by) {
  auto safe = [](float d) { return d > 0.0f ? d : 1.0f; };
  return {v.x / safe(by.x), v.y / safe(by.y), v.z / safe(by.z)};
}

}  // namespace

// Setting zero wakes the body too.
void Rigidbody::set_velocity(const Vector3& value) {
  velocity_ = value;
  sleeping_ = false;
}

void Rigidbody::set_angularVelocity(const Vector3& value) {
  angularVelocity_ = value;
  sleeping_ = false;
}

bool Rigidbody::freezeRotation() const noexcept {
  return HasAll(constraints, RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::set_freezeRotation(bool value) {
  // Only the rotation bits change: clearing them from FreezeAll (126) leaves FreezePosition (14).
  constraints = value ? constraints | RigidbodyConstraints::FreezeRotation
                      : constraints & ~RigidbodyConstraints::FreezeRotation;
}

Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::set_position(const Vector3& value) { transform().set_position(value); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::set_rotation(const Quaternion& value) { transform().set_rotation(value); }

Vector3 Rigidbody::worldCenterOfMass() const { return transform().TransformPoint(centerOfMass); }

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

// Written as `mass > kMinimumMass` so that a NaN mass also falls back to the minimum.
float Rigidbody::InverseMass() const noexcept { return 1.0f / (mass > kMinimumMass ? mass : kMinimumMass); }

// Integrate multiplies acceleration_ by dt but adds velocityChange_ whole. With mass 2 and dt
// 0.02, a Force of 10 adds 5 * 0.02 = 0.1 m/s, an Impulse of 10 adds 5 m/s.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic) return;
  sleeping_ = false;
  forced_ = true;
  switch (mode) {
    case ForceMode::Force: acceleration_ += force * InverseMass(); break;
    case ForceMode::Acceleration: acceleration_ += force; break;
    case ForceMode::Impulse: velocityChange_ += force * InverseMass(); break;
    case ForceMode::VelocityChange: velocityChange_ += force; break;
  }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic) return;
  sleeping_ = false;
  // Keeps Resting() false even if the body is made kinematic before the step, so the sum still
  // gets cleared.
  forced_ = true;
  switch (mode) {
    case ForceMode::Force: angularAcceleration_ += Divide(torque, inertiaTensor); break;
    case ForceMode::Acceleration: angularAcceleration_ += torque; break;
    case ForceMode::Impulse: angularVelocityChange_ += Divide(torque, inertiaTensor); break;
    case ForceMode::VelocityChange: angularVelocityChange_ += torque; break;
  }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(rotation() * torque, mode);
}

// Both calls get the same mode, so modes that ignore mass ignore the inertia tensor as well.
void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  AddForce(force, mode);
  AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

// Only stored until Integrate; a second call before the step replaces the first.
void Rigidbody::MovePosition(const Vector3& position) {
  movePosition_ = position;
  sleeping_ = false;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  moveRotation_ = rotation;
  sleeping_ = false;
}

// Drops pending forces but not a pending move, which the next Integrate still carries out.
void Rigidbody::Sleep() {
  sleeping_ = true;
  velocity_ = angularVelocity_ = Vector3::zero;
  acceleration_ = angularAcceleration_ = velocityChange_ = angularVelocityChange_ = Vector3::zero;
  forced_ = false;
}

void Rigidbody::OnEnable() { detail::Register(*this); }
void Rigidbody::OnDisable() { detail::Unregister(*this); }

// The caller picks the three flags, so one helper serves both the position and the rotation
// constraints.
Vector3 Rigidbody::Frozen(const Vector3& v, RigidbodyConstraints x, RigidbodyConstraints y,
                          RigidbodyConstraints z) const noexcept {
  return {HasAll(constraints, x) ? 0.0f : v.x, HasAll(constraints, y) ? 0.0f : v.y,
          HasAll(constraints, z) ? 0.0f : v.z};
}

void Rigidbody::Integrate(float dt, const Vector3& gravity) {
  Transform& t = transform();
  // Placed before the test below, so kinematic and sleeping bodies are moved too.
  if (movePosition_) t.set_position(*movePosition_), movePosition_.reset();
  if (moveRotation_) t.set_rotation(*moveRotation_), moveRotation_.reset();
  const bool moves = !isKinematic && !sleeping_;
  if (moves) {
    Vector3 v = velocity_ + velocityChange_ + (acceleration_ + (useGravity ? gravity : Vector3::zero)) * dt;
    // Dividing, rather than subtracting drag * dt, means a large positive drag cannot reverse the
    // velocity: drag 50 at dt 0.02 halves it.
    v *= 1.0f / (1.0f + drag * dt);
    velocity_ = Frozen(v, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                       RigidbodyConstraints::FreezePositionZ);
    Vector3 w = angularVelocity_ + angularVelocityChange_ + angularAcceleration_ * dt;
    w *= 1.0f / (1.0f + angularDrag * dt);
    const float speed = std::sqrt(w.sqrMagnitude());
    const float limit = Mathf::Max(0.0f, maxAngularVelocity);
    // Scales the whole vector, which keeps the axis: 14 rad/s under a limit of 7 is halved. Axes
    // frozen just below still count towards this speed.
    if (speed > limit) w = speed > 0.0f ? w * (limit / speed) : Vector3::zero;
    angularVelocity_ = Frozen(w, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                              RigidbodyConstraints::FreezeRotationZ);
  }
  // Cleared for bodies that did not move as well, or forces would pile up and act all at once
  // later.
  acceleration_ = angularAcceleration_ = velocityChange_ = angularVelocityChange_ = Vector3::zero;
  forced_ = false;
  if (!moves) return;
  if (velocity_.sqrMagnitude() > 0.0f) t.set_position(t.position() + velocity_ * dt);
  // AngleAxis takes degrees: 7 rad/s for 0.02 s is 0.14 rad, about 8. Multiplying on the left
  // turns about the world axis.
  const float turn = std::sqrt(angularVelocity_.sqrMagnitude()) * dt * Mathf::Rad2Deg;
  if (turn > 0.0f) t.set_rotation(Quaternion::AngleAxis(turn, angularVelocity_) * t.rotation());
}

// `normal` must be a unit vector pointing away from the surface. Frozen axes limit the move, not
// the velocity change. A body of mass 2 going in at 3 m/s loses that speed and returns 6; one
// already leaving keeps its velocity and returns 0.
float Rigidbody::Depenetrate(const Vector3& offset, const Vector3& normal) {
  const Vector3 move = Frozen(offset, RigidbodyConstraints::FreezePositionX,
                              RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
  transform().set_position(transform().position() + move);
  const float into = Vector3::Dot(velocity_, normal);
  if (!(into < 0.0f)) return 0.0f;
  velocity_ -= normal * into;
  return -into / InverseMass();
}

Vector3 Rigidbody::InverseInertia(const Vector3& torque) const noexcept {
  return Frozen(Divide(torque, inertiaTensor), RigidbodyConstraints::FreezeRotationX,
                RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
}

void Rigidbody::ApplyFriction(const Vector3& point, const Vector3& normal, float normalImpulse,
                              float staticFriction, float dynamicFriction, float dt) {
  if (!(normalImpulse > 0.0f) || isKinematic || sleeping_) return;
  const Vector3 arm = point - worldCenterOfMass();
  const Vector3 slip = GetPointVelocity(point);
  const Vector3 sideways = slip - normal * Vector3::Dot(slip, normal);
  const float speed = sideways.magnitude();
  // Also keeps the division below away from zero.
  if (!(speed > kStillSlip)) return;
  const Vector3 against = sideways / -speed;
  // How fast a unit impulse along `against` changes the slip: through the mass and the turn.
  const Vector3 turn = Vector3::Cross(arm, against);
  // For mass 1, inertia 1 and an arm of 0.5 straight down to a floor, this is 1 + 0.25 = 1.25, so
  // stopping a slip of 2.5 m/s takes an impulse of 2.
  const float response = InverseMass() + Vector3::Dot(Vector3::Cross(InverseInertia(turn), arm), against);
  if (!(response > 0.0f)) return;
  const float holding = speed / response;
  // If stopping takes 2 and the normal impulse is 10, a static friction of 0.3 allows 3, so the
  // contact holds. With a normal impulse of 5 it allows only 1.5, and a dynamic friction of 0.2
  // gives 1. Mathf::Min stops a dynamic value above the static one from reversing the slide.
  const float impulse = holding <= Mathf::Max(0.0f, staticFriction) * normalImpulse
                            ? holding
                            : Mathf::Min(holding, Mathf::Max(0.0f, dynamicFriction) * normalImpulse);
  const Vector3 change = Frozen(against * (impulse * InverseMass()), RigidbodyConstraints::FreezePositionX,
                                RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
  velocity_ += change;
  // `turn` is the torque of a unit impulse at the point, so scaling it gives the angular impulse.
  angularVelocity_ += InverseInertia(turn * impulse);
  // The step moved the body before its contacts were known: move it as if the friction had acted
  // first, so that a body friction holds on a slope does not creep down it.
  transform().set_position(transform().position() + change * dt);
}

}  // namespace engine
