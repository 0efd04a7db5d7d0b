/*
 * Turns each collider's local fields and its transform into a world-space shape, and has each
 * constructor hand the base class a function that reads the collider as its concrete type.
 */
#include "platform/physics/primitive_colliders.h"

#include <algorithm>
#include <cmath>

#include "platform/object/transform.h"

namespace engine {

detail::Shape BoxCollider::MakeWorldShape() const {
  const Transform& t = transform();
  const Vector3 half = Vector3::Scale(detail::AbsoluteScale(t), size) * 0.5f;
  return detail::Shape::Box(t.TransformPoint(center), t.rotation(),
                            {std::abs(half.x), std::abs(half.y), std::abs(half.z)});
}

detail::Shape SphereCollider::MakeWorldShape() const {
  const Transform& t = transform();
  const Vector3 s = detail::AbsoluteScale(t);
  return detail::Shape::Sphere(t.TransformPoint(center), std::abs(radius) * std::max({s.x, s.y, s.z}));
}

detail::Shape CapsuleCollider::MakeWorldShape() const {
  const Transform& t = transform();
  const Vector3 s = detail::AbsoluteScale(t);
  // Also keeps the indexing of `s` and `local` below within 0 to 2.
  const int axis = direction >= 0 && direction <= 2 ? direction : 1;
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = std::abs(radius) * across;
  // Half the segment between the cap centres. At scale 1, height 2 and radius 0.5 give 1 - 0.5 =
  // 0.5; height 0.6 gives -0.2, clamped to 0, so both ends meet in a sphere.
  const float halfLength = std::max(0.0f, std::abs(height) * s[axis] * 0.5f - r);
  Vector3 local;
  local[axis] = 1.0f;
  const Vector3 c = t.TransformPoint(center);
  const Vector3 half = t.rotation() * local * halfLength;
  return detail::Shape::Capsule(c - half, c + half, r);
}

// The cast holds because the function is handed over only by BoxCollider's own constructor.
BoxCollider::BoxCollider() noexcept
    : Collider([](const Collider& c) { return detail::FieldBitsOf(static_cast<const BoxCollider&>(c)); }) {}

SphereCollider::SphereCollider() noexcept
    : Collider([](const Collider& c) { return detail::FieldBitsOf(static_cast<const SphereCollider&>(c)); }) {
}

CapsuleCollider::CapsuleCollider() noexcept
    : Collider(
          [](const Collider& c) { return detail::FieldBitsOf(static_cast<const CapsuleCollider&>(c)); }) {}

}  // namespace engine
