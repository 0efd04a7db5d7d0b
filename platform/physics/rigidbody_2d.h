#pragma once
// Rigidbody2D: a body the physics step moves in the x-y plane, integrated like Rigidbody
// (semi-implicit Euler, drag as v *= 1 / (1 + drag * dt)) under Physics2D::gravity *
// gravityScale. Only dynamic bodies move; there are no 2-D contacts. Angles in degrees.

#include <optional>

#include "platform/math/vector.h"
#include "platform/object/component.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D final : public Component {
 public:
  ENGINE_COMPONENT(Rigidbody2D)

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1.0f;  // kg; values <= 0 are read as 1e-7
  float drag = 0.0f;
  float angularDrag = 0.05f;
  float gravityScale = 1.0f;
  float inertia = 1.0f;          // kg m^2
  Vector2 velocity;              // m/s
  float angularVelocity = 0.0f;  // degrees per second, counter-clockwise

  [[nodiscard]] bool isKinematic() const noexcept { return bodyType == RigidbodyType2D::Kinematic; }
  void set_isKinematic(bool value) {
    bodyType = value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
  }

  // The object's world placement: x-y position and turn about z.
  [[nodiscard]] Vector2 position() const;
  void set_position(const Vector2& value);
  [[nodiscard]] float rotation() const;
  void set_rotation(float degrees);
  // The world centre of mass: the object's position.
  [[nodiscard]] Vector2 worldCenterOfMass() const { return position(); }

  // Forces: used by the next physics step, on dynamic bodies only.
  void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
  // The force, plus its torque about the centre of mass.
  void AddForceAtPosition(const Vector2& force, const Vector2& position,
                          ForceMode2D mode = ForceMode2D::Force);
  // N m (counter-clockwise positive).
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Places the body there at the next physics step.
  void MovePosition(const Vector2& position) { movePosition_ = position; }

  // Engine side.
  void OnEnable() override;
  void OnDisable() override;
  void Integrate(float dt, const Vector2& gravity);

 private:
  Vector2 acceleration_;
  Vector2 velocityChange_;
  float angularAcceleration_ = 0.0f;    // rad/s^2
  float angularVelocityChange_ = 0.0f;  // rad/s
  std::optional<Vector2> movePosition_;
};

}  // namespace engine
