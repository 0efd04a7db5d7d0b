#pragma once
// Rigidbody: an object the physics step moves. Each fixed step (see physics.h) integrates every
// awake, non-kinematic body on an active object with semi-implicit Euler:
//   v += (Physics::gravity if useGravity) * dt + (accumulated forces / mass) * dt + impulses / mass
//   v *= 1 / (1 + drag * dt);  position += v * dt
//   w likewise with torques over inertiaTensor and angularDrag, |w| <= maxAngularVelocity,
//   rotation turned by w * dt.
// Frozen axes (constraints, world axes) keep their position or rotation and lose that part of
// the velocity. Forces added between steps are used by the next step and then cleared. A body
// is pushed out of static colliders it sinks into (see physics.h), losing its velocity into them,
// and friction acts at that contact: the impulse that stops the contact point sliding, when it is
// at most the colliders' staticFriction x the normal impulse of the push; else dynamicFriction x
// the normal impulse against the slide. So a ball spun on a floor rolls, and a sliding box stops.
// Units: metres, seconds, kilograms; angular velocity in radians per second.

#include <optional>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"

namespace engine {

enum class ForceMode {
  Force = 0,           // newtons, over the step (divided by mass)
  Impulse = 1,         // newton-seconds, at once (divided by mass)
  VelocityChange = 2,  // metres per second, at once (mass ignored)
  Acceleration = 5,    // metres per second squared, over the step (mass ignored)
};

// Bit flags, as the engine numbers them (126 freezes everything).
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
[[nodiscard]] constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
[[nodiscard]] constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                           static_cast<int>(RigidbodyConstraints::FreezeAll));
}
[[nodiscard]] constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (set & flags) == flags;
}

class Rigidbody final : public Component {
 public:
  ENGINE_COMPONENT(Rigidbody)

  // Settings.
  float mass = 1.0f;  // kg; values <= 0 are read as 1e-7
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;  // moved only by its transform, MovePosition and MoveRotation
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  float maxAngularVelocity = 7.0f;          // rad/s
  Vector3 centerOfMass;                     // local
  Vector3 inertiaTensor{1.0f, 1.0f, 1.0f};  // kg m^2 about the world axes; not derived from colliders

  // Motion. Setting a velocity wakes the body.
  [[nodiscard]] Vector3 velocity() const noexcept { return velocity_; }
  void set_velocity(const Vector3& value);
  [[nodiscard]] Vector3 angularVelocity() const noexcept { return angularVelocity_; }
  void set_angularVelocity(const Vector3& value);
  // All three rotation axes frozen.
  [[nodiscard]] bool freezeRotation() const noexcept;
  void set_freezeRotation(bool value);

  // The object's world placement; setting it moves the object at once.
  [[nodiscard]] Vector3 position() const;
  void set_position(const Vector3& value);
  [[nodiscard]] Quaternion rotation() const;
  void set_rotation(const Quaternion& value);
  [[nodiscard]] Vector3 worldCenterOfMass() const;
  // Velocity of a world point moving with the body.
  [[nodiscard]] Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // Forces: used by the next physics step. Ignored on a kinematic body; wake a sleeping one.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
  // Force in the body's local axes.
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddTorque(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddTorque({x, y, z}, mode); }
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // The force, plus the torque it makes about the world centre of mass.
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

  // Places the body there at the next physics step (kinematic bodies are moved this way).
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // A sleeping body keeps still (velocities zero, no gravity) until woken by WakeUp, a force or
  // a velocity set.
  void Sleep();
  void WakeUp() noexcept { sleeping_ = false; }
  [[nodiscard]] bool IsSleeping() const noexcept { return sleeping_; }

  // Engine side.
  // True when a step would leave the body exactly as it is: kinematic or asleep, with no move
  // placed and no force added since its last step. The step passes such a body by; whatever
  // stirs it (a move, a force, a velocity set, a wake, a flag cleared) makes it false.
  [[nodiscard]] bool Resting() const noexcept {
    return (isKinematic || sleeping_) && !movePosition_ && !moveRotation_ && !forced_;
  }
  void OnEnable() override;
  void OnDisable() override;
  // One physics step of `dt` seconds under `gravity`.
  void Integrate(float dt, const Vector3& gravity);
  // Moves the body by `offset` and drops the part of its velocity going into `normal`; returns the
  // impulse that took (newton-seconds, >= 0).
  float Depenetrate(const Vector3& offset, const Vector3& normal);
  // Friction from a still surface touched at `point` with `normal`, after a push whose impulse
  // was `normalImpulse` (see above), in a step of `dt` seconds.
  void ApplyFriction(const Vector3& point, const Vector3& normal, float normalImpulse, float staticFriction,
                     float dynamicFriction, float dt);
  [[nodiscard]] bool isDynamic() const noexcept { return !isKinematic; }

 private:
  [[nodiscard]] float InverseMass() const noexcept;
  // The angular velocity change an angular impulse makes (frozen axes turn not at all).
  [[nodiscard]] Vector3 InverseInertia(const Vector3& torque) const noexcept;
  [[nodiscard]] Vector3 Frozen(const Vector3& v, RigidbodyConstraints x, RigidbodyConstraints y,
                               RigidbodyConstraints z) const noexcept;

  Vector3 velocity_;
  Vector3 angularVelocity_;
  Vector3 acceleration_;         // from Force and Acceleration, for the next step
  Vector3 angularAcceleration_;  // from torques
  Vector3 velocityChange_;       // from Impulse and VelocityChange
  Vector3 angularVelocityChange_;
  std::optional<Vector3> movePosition_;
  std::optional<Quaternion> moveRotation_;
  bool sleeping_ = false;
  bool forced_ = false;  // a force or torque was added since the last step (it clears them)
};

}  // namespace engine
