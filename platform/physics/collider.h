#pragma once
// Colliders: the shapes objects have for the physics queries, the trigger and contact callbacks
// and the character controller. A collider takes part while it is enabled and its object is
// active in the hierarchy; its layer and tag are its object's. Its world shape follows the
// transform on every use: position, rotation and lossy scale (see the concrete colliders).

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/math/geometry.h"
#include "platform/object/component.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shapes.h"
#include "platform/runtime/kept.h"

namespace engine {

struct RaycastHit;

namespace detail {
// The bits of the fields a collider's shape was last made from (centre, size, radius...). Bits,
// not values: -0 and 0 can place a shape differently, and a NaN never equals itself.
class ShapeFields {
 public:
  static constexpr std::size_t kWords = 6;  // the most any collider has: a capsule's

  // Keeps the bits of `values` (floats, ints and vectors); true when they are those kept before.
  template <class... Values>
  bool Keep(const Values&... values) {
    static_assert((WordsOf<Values>() + ...) <= kWords, "more fields than a collider keeps");
    Words words{};
    std::size_t at = 0;
    (Put(values, words, at), ...);
    // Written only when they differ, so a poll of unchanged fields leaves the line clean.
    if (words == words_) return true;
    words_ = words;
    return false;
  }

 private:
  template <class T>
  static constexpr std::size_t WordsOf() {
    return std::is_same_v<T, Vector3> ? 3 : 1;
  }
  using Words = std::array<std::uint32_t, kWords>;
  static void Put(const Vector3& v, Words& words, std::size_t& at) {
    Put(v.x, words, at), Put(v.y, words, at), Put(v.z, words, at);
  }
  static void Put(float value, Words& words, std::size_t& at) {
    words[at++] = std::bit_cast<std::uint32_t>(value);
  }
  static void Put(int value, Words& words, std::size_t& at) {
    words[at++] = static_cast<std::uint32_t>(value);
  }

  Words words_{};
};

// A collider's world shape and the box around it, as last made.
struct KeptShape {
  Shape shape;
  Bounds bounds;
  std::uint64_t placement = 0;  // the transform's placement stamp they were made with
  std::uint64_t version = 0;    // moves on each time they are made again; 0: never made
  ShapeFields fields;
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
  // The same, for a caller that read the transform's placement stamp itself (the physics step,
  // which polls every collider and reaches the transforms by their own list).
  [[nodiscard]] const detail::KeptShape& Kept(std::uint64_t placementStamp) const {
    const bool sameFields = keepFields_(*this, kept_.fields);  // always: it keeps the fields read now
    // A shape never made was made with no stamp: stamps start at 1.
    return placementStamp == kept_.placement && sameFields ? kept_ : Remake();
  }
  // Asks the processor to start loading what Kept reads of the collider, for a caller about to
  // poll many colliders that lie apart in memory.
  void PrefetchKept() const {
    __builtin_prefetch(&kept_.version);
    __builtin_prefetch(&keepFields_ + 1);  // the concrete collider's fields
  }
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
  // Keeps the bits of a concrete collider's fields in `kept`; true when they were the ones kept
  // there. A plain function the concrete collider passes at construction, not a virtual one, so
  // that the physics step's poll of an unchanged collider reads only the kept version, the kept
  // fields and the concrete fields, which sit together at the end of the object.
  using FieldsKeeper = bool (*)(const Collider&, detail::ShapeFields& kept);
  explicit Collider(FieldsKeeper keepFields) noexcept : keepFields_(keepFields) {}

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
  FieldsKeeper keepFields_;  // last, so it sits between the kept fields and the concrete ones
};

namespace detail {
// The transform's lossy scale with every component made positive.
[[nodiscard]] Vector3 AbsoluteScale(const Transform& transform);
}  // namespace detail

}  // namespace engine
