/*
 * Picks, from a collider's exact class, the function that reads its shape fields as bits, so a
 * caller can choose the reader once and call it at each look. Fields a class lacks are filled with
 * zeros.
 */
#include "platform/display/collider_fields.h"

#include "platform/physics/character_controller.h"
#include "platform/physics/primitive_colliders.h"

namespace engine::detail {
namespace {

ShapeFieldBits BoxFields(const Collider& c) {
  // The cast is unchecked: each of these readers may be given only the class that
  // ShapeFieldsReaderOf chose it for.
  const auto& box = static_cast<const BoxCollider&>(c);
  return BitsOf(box.center, box.size);
}

ShapeFieldBits SphereFields(const Collider& c) {
  const auto& sphere = static_cast<const SphereCollider&>(c);
  return BitsOf(sphere.center, sphere.radius, 0, 0);
}

ShapeFieldBits CapsuleFields(const Collider& c) {
  const auto& capsule = static_cast<const CapsuleCollider&>(c);
  return BitsOf(capsule.center, capsule.radius, capsule.height, capsule.direction);
}

ShapeFieldBits ControllerFields(const Collider& c) {
  const auto& controller = static_cast<const CharacterController&>(c);
  // The last slot, a capsule's direction, stays 0 here.
  return BitsOf(controller.center, controller.radius, controller.height, 0);
}

ShapeFieldBits KeptCentre(const Collider& c) { return BitsOf(c.Kept().bounds.center, 0, 0, 0); }

}  // namespace

ShapeFieldsReader ShapeFieldsReaderOf(const Collider& collider) {
  // Ids are compared for equality, so any class other than these four falls through to KeptCentre.
  const TypeId type = collider.ExactTypeId();
  if (type == BoxCollider::StaticTypeId()) return BoxFields;
  if (type == SphereCollider::StaticTypeId()) return SphereFields;
  if (type == CapsuleCollider::StaticTypeId()) return CapsuleFields;
  if (type == CharacterController::StaticTypeId()) return ControllerFields;
  return KeptCentre;
}

}  // namespace engine::detail
