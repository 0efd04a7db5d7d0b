#pragma once
// CharacterController: a capsule collider that scripts walk with Move. The capsule stands along
// world y whatever the transform's rotation; centre is local, the radius grows with the larger of
// the x and z scales, the height with the y scale.
//
// Move(motion), world units:
//   - Blocked by every non-trigger collider taking part except those on the controller's object
//     and its children, rigidbodies included (it never pushes them; scripts do that from
//     OnControllerColliderHit), and those whose world shape is not finite (a NaN or infinite
//     size, scale or place), which block nothing.
//   - Collide and slide: the motion goes in sub-steps of at most radius / 2 (0.05 for a capsule
//     thinner than 0.1, radius 0 included, whose own would do no better at finding thin walls);
//     each advances to the first contact (found by bisection, so the contact normal is the true
//     one) and goes on with the rest slid along that surface; a sub-step that gets nowhere ends
//     the sweep. A move never ends inside a collider; one that starts inside is pushed straight
//     out first.
//   - A contact is Below when its normal is within slopeLimit of up, or when the round bottom
//     rests on an edge at most stepOffset above the controller's bottom whose upper face is
//     walkable; there the rest of the motion keeps its horizontal part and only changes height,
//     so walkable slopes neither slide the controller down nor slow it, and low edges are ridden
//     over. Above when the normal points down. Sides otherwise: walls, and slopes steeper than
//     slopeLimit, which give way sideways only, so they block like walls.
//   - Steps: when a grounded move gets less far horizontally than asked, it is tried again lifted
//     by stepOffset, carried over and set down; that is kept when it lands on ground at most
//     stepOffset above the start and gets farther. So steps up to stepOffset are climbed and
//     higher ones stop the controller.
//   - Afterwards collisionFlags() is the union of the contacts and isGrounded() is Below; then
//     OnControllerColliderHit goes to the scripts on the controller's object (as physics
//     messages do, physics.h), once for each collider touched, in the order first touched; then
//     velocity() becomes the displacement over Time::deltaTime(). So the hit messages see this
//     move's flags and the previous move's velocity (a move stopped by a crate has none of its
//     own to push it with).
// Limits: a move longer than 1024 sub-steps uses longer ones, and a capsule thinner than 0.1 has
// sub-steps longer than its radius: both can pass through walls thinner than a sub-step; resting exactly on
// the ground without moving into it is no contact (a script moves down a little every frame, as gravity does,
// to stay grounded); the controller stands on an edge until its round bottom is off it; skinWidth is stored
// only.

#include "platform/math/vector.h"
#include "platform/physics/collider.h"

namespace engine {

// Bit flags of what the last move touched.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

[[nodiscard]] constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
[[nodiscard]] constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
[[nodiscard]] constexpr bool HasAny(CollisionFlags set, CollisionFlags flags) {
  return (set & flags) != CollisionFlags::None;
}

class CharacterController final : public Collider {
 public:
  ENGINE_COMPONENT(CharacterController)
  CharacterController() noexcept;

  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;       // end to end
  float slopeLimit = 45.0f;  // degrees from up
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;  // stored only

  // Moves by `motion` as described above; the flags of what it touched. On a disabled controller
  // or an inactive object, or with a motion or capsule (radius, height, centre, scale, position)
  // that is not finite, or when sizes near the float range overflow the move: a warning line, no
  // move, None.
  CollisionFlags Move(const Vector3& motion);
  // Moves at `speed` (units per second; y ignored) for Time::deltaTime(), falling under
  // Physics::gravity while not grounded. Returns isGrounded().
  bool SimpleMove(const Vector3& speed);

  [[nodiscard]] bool isGrounded() const noexcept { return grounded_; }
  [[nodiscard]] CollisionFlags collisionFlags() const noexcept { return flags_; }
  [[nodiscard]] Vector3 velocity() const noexcept { return velocity_; }
  // The work of the last move: how many capsule-collider overlaps it tested.
  [[nodiscard]] int overlapTests() const noexcept { return overlapTests_; }

  // Engine side: calls `f` with the fields the shape is made from, in order.
  template <class F>
  decltype(auto) WithShapeFields(F&& f) const {
    return f(center, radius, height);
  }
  // Engine side: the capsule's shape with the transform at `position`.
  [[nodiscard]] detail::Shape ShapeAt(const Vector3& position) const;

 protected:
  [[nodiscard]] detail::Shape MakeWorldShape() const override;

 private:
  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_;
  int overlapTests_ = 0;
  float fallSpeed_ = 0.0f;  // SimpleMove's vertical speed
};

// The argument of OnControllerColliderHit.
class ControllerColliderHit {
 public:
  Ref<CharacterController> controller;
  Ref<Collider> collider;   // what was touched
  Vector3 point;            // on its surface
  Vector3 normal;           // out of it, toward the controller
  Vector3 moveDirection;    // the move's motion, unit length
  float moveLength = 0.0f;  // how far the controller had gone in this move when it touched

  // The touched collider's object, transform and attached rigidbody (none for a static one).
  [[nodiscard]] Ref<GameObject> gameObject() const;
  [[nodiscard]] Ref<Transform> transform() const;
  [[nodiscard]] Ref<Rigidbody> rigidbody() const;
};

}  // namespace engine
