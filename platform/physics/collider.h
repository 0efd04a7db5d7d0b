#pragma once
// Colliders: the shapes objects have for the physics queries, the trigger and contact callbacks
// and the character controller. A collider takes part while it is enabled and its object is
// active in the hierarchy; its layer and tag are its object's. Its world shape follows the
// transform on every use: position, rotation and lossy scale (see the concrete colliders).

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/math/geometry.h"
#include "platform/object/component.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_field_bits.h"
#include "platform/physics/shapes.h"
#include "platform/runtime/kept.h"

namespace engine {

struct RaycastHit;

namespace detail {
// A collider's world shape and the box around it, as last made.
struct KeptShape {
  Shape shape;
  Bounds bounds;
  std::uint64_t placement = 0;  // the transform's placement stamp they were made with
  std::uint64_t version = 0;    // moves on each time they are made again; 0: never made
  ShapeFieldBits fields;
};
}  // namespace detail

class Collider : public Behaviour {
 public:
  ENGINE_COMPONENT(Collider)

  // A trigger blocks nothing and reports overlaps through the OnTrigger* messages.
  bool isTrigger = false;
  // Coulomb friction against a rigidbody resting or sliding on this collider (see rigidbody.h);
  // a contact uses the smaller of its two colliders' values, so a frictionless one slides on all.
  float staticFriction = 0.6f;   // holds while the sideways impulse needed is at most this x the normal one
  float dynamicFriction = 0.6f;  // the sideways impulse x the normal one while sliding

  // The rigidbody the collider moves with: on its own object or the nearest parent; none without.
  [[nodiscard]] Ref<Rigidbody> attachedRigidbody() const;
  // The world axis-aligned box around the collider's shape.
  [[nodiscard]] Bounds bounds() const { return Kept().bounds; }
  // This collider alone against the ray, whatever its trigger flag and layer, with the same
  // distance and start-inside rules as Physics::Raycast. False while it does not take part.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  // The point of the collider nearest to `position` (the position itself when inside).
  [[nodiscard]] Vector3 ClosestPoint(const Vector3& position) const;

  // Engine side. The world shape is kept while the transform's placement stamp and the shape's
  // fields are the same bits as when it was made, which makes it exactly the shape made anew.
  [[nodiscard]] detail::Shape WorldShape() const { return Kept().shape; }
  [[nodiscard]] const detail::KeptShape& Kept() const;
  // The same, for a caller that read the transform's placement stamp itself.
  [[nodiscard]] const detail::KeptShape& Kept(std::uint64_t placementStamp) const {
    const detail::ShapeFieldBits fields = FieldBits();
    // A shape never made was made with no stamp: stamps start at 1.
    if (placementStamp == kept_.placement && fields == kept_.fields) return kept_;
    kept_.fields = fields;
    return Remake();
  }
  // The bits of the shape fields, as the kept shape's key holds them: a reader that keys what it
  // works out from the shape on these and the transform's placement stamp sees every change.
  [[nodiscard]] detail::ShapeFieldBits FieldBits() const { return readFields_(*this); }
  // Asks the processor to start loading the concrete collider's fields, for a caller about to
  // poll many colliders that lie apart in memory.
  void PrefetchFields() const { __builtin_prefetch(&readFields_ + 1); }
  // Who hears the physics messages about this collider: the scripts on its own object, and on
  // its rigidbody's when that is a parent's (`body`, else none); with the messages
  // (detail::FrameMessage bits) that any script on each of the two overrides, so that a message
  // none overrides is not sent. Made again whenever the hierarchy version moved, so while it
  // holds they are what a fresh look would find.
  struct MessageTargets {
    Ref<Rigidbody> body;
    std::array<std::uint16_t, 2> heard{};  // own object, body's object
  };
  [[nodiscard]] const MessageTargets& messageTargets() const {
    return targets_.Get(detail::HierarchyVersion(), [this] { return ListTargets(); });
  }
  void OnEnable() override;
  // Leaving the physics ends the collider's overlaps: exit messages go out at once.
  void OnDisable() override;

 protected:
  // Reads the bits of a concrete collider's shape fields: a plain function the concrete collider
  // passes at construction, not a virtual one, so that a poll of an unchanged collider reads only
  // its kept shape's key and its fields.
  using FieldsReader = detail::ShapeFieldBits (*)(const Collider&);
  explicit Collider(FieldsReader readFields) noexcept : readFields_(readFields) {}

  // The world shape made from the transform and the fields.
  [[nodiscard]] virtual detail::Shape MakeWorldShape() const = 0;

 private:
  const detail::KeptShape& Remake() const;
  [[nodiscard]] MessageTargets ListTargets() const;

  // The last attachedRigidbody answer and the message targets, kept with the hierarchy version
  // they were found in: a parent or a component has to come or go to change them.
  mutable engine::Kept<Ref<Rigidbody>, std::uint64_t> body_;
  mutable engine::Kept<MessageTargets, std::uint64_t> targets_;
  mutable detail::KeptShape kept_;
  FieldsReader readFields_;  // last, so that the concrete collider's fields follow it
};

namespace detail {
// The transform's lossy scale with every component made positive.
[[nodiscard]] Vector3 AbsoluteScale(const Transform& transform);
}  // namespace detail

}  // namespace engine
