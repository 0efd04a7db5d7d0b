#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy. Children keep the
// order they were added in (scene content addresses them by index). World values come from the
// parent chain; they are kept from the first read after a change until the transform or one of
// its parents changes again. +z is forward, +y up, +x right.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/runtime/kept.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  ENGINE_COMPONENT(Transform)

  [[nodiscard]] Vector3 localPosition() const noexcept { return localPosition_; }
  void set_localPosition(const Vector3& v) noexcept {
    localPosition_ = v;
    Moved();
  }
  [[nodiscard]] Quaternion localRotation() const noexcept { return localRotation_; }
  void set_localRotation(const Quaternion& q) noexcept {
    localRotation_ = q;
    Moved();
  }
  [[nodiscard]] Vector3 localScale() const noexcept { return localScale_; }
  void set_localScale(const Vector3& v) noexcept {
    localScale_ = v;
    Moved();
  }
  [[nodiscard]] Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(const Vector3& degrees) { set_localRotation(Quaternion::Euler(degrees)); }

  [[nodiscard]] Vector3 position() const;
  void set_position(const Vector3& world);
  [[nodiscard]] Quaternion rotation() const { return World().rotation; }
  void set_rotation(const Quaternion& world);
  [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(const Vector3& degrees) { set_rotation(Quaternion::Euler(degrees)); }
  // Product of the local scales up the chain (ignores rotation between levels).
  [[nodiscard]] Vector3 lossyScale() const { return World().lossyScale; }

  [[nodiscard]] Vector3 forward() const { return rotation() * Vector3::forward; }
  [[nodiscard]] Vector3 up() const { return rotation() * Vector3::up; }
  [[nodiscard]] Vector3 right() const { return rotation() * Vector3::right; }

  // A count that moves on with the world placement, written where it changes (the transform, a
  // parent, its place in the hierarchy), so reading it writes nothing. While it stays the same, so
  // do position, rotation, lossy scale and the world matrices read since it last moved: what is
  // derived from them can be kept until it moves.
  [[nodiscard]] std::uint64_t placementStamp() const noexcept { return placement_.value(); }

  [[nodiscard]] Matrix4x4 localToWorldMatrix() const;
  [[nodiscard]] Matrix4x4 worldToLocalMatrix() const;

  [[nodiscard]] Vector3 TransformPoint(const Vector3& local) const;
  [[nodiscard]] Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  [[nodiscard]] Vector3 TransformVector(const Vector3& local) const;
  [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& world) const;
  [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& world) const;
  [[nodiscard]] Vector3 InverseTransformVector(const Vector3& world) const;

  void Translate(const Vector3& delta, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up);
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up) {
    LookAt(target.position(), worldUp);
  }

  // Hierarchy.
  [[nodiscard]] Ref<Transform> parent() const noexcept { return Ref<Transform>(parent_); }
  [[nodiscard]] Transform* parentPtr() const noexcept { return parent_; }
  // Moves under `newParent` (none: to the root), keeping the world placement unless told not to.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  void SetParent(const Ref<Transform>& newParent, bool worldPositionStays = true) {
    SetParent(newParent.Get(), worldPositionStays);
  }
  [[nodiscard]] Transform& root() noexcept;
  [[nodiscard]] int childCount() const noexcept { return static_cast<int>(children_.size()); }
  // Throws IndexOutOfRangeError outside [0, childCount).
  [[nodiscard]] Transform& GetChild(int index) const;
  // Direct child of that name (or a '/' path of names), first match; none when missing.
  [[nodiscard]] Ref<Transform> Find(std::string_view name) const;
  [[nodiscard]] bool IsChildOf(const Transform& other) const noexcept;
  [[nodiscard]] int GetSiblingIndex() const noexcept;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Moves every child to the root, keeping world placement.
  void DetachChildren();

 private:
  friend class GameObject;
  friend class Engine;
  void RemoveChild(Transform& child) noexcept;
  // The world placement of this transform and of every descendant may have changed: each one's
  // stamp moves on. A transform whose kept placement is out of date has only descendants whose
  // kept placements are out of date, and whose placements nobody has read since (a read of a
  // child's placement reads its parent's), so the walk stops there.
  void Moved() noexcept;

  struct WorldPlacement {
    Matrix4x4 localToWorld;
    Quaternion rotation;
    Vector3 lossyScale;
  };
  // The kept placement, made again first when a change left it out of date.
  [[nodiscard]] const WorldPlacement& World() const { return worldKept_ ? world_ : MakeWorld(); }
  const WorldPlacement& MakeWorld() const;

  Vector3 localPosition_ = Vector3::zero;
  Quaternion localRotation_ = Quaternion::identity;
  Vector3 localScale_ = Vector3::one;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable WorldPlacement world_;
  mutable Matrix4x4 worldToLocal_;
  mutable bool worldKept_ = false;
  mutable bool worldToLocalKept_ = false;
  VersionStamp placement_;
};

}  // namespace engine
