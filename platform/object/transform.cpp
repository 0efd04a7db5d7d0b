/*
 * Local position, rotation and scale are the source here; world values are derived from them
 * through the parent chain on first read and then kept. World-space setters convert into the
 * parent's space and end in the local setters, whose Moved() call marks the kept values down the
 * tree as out of date. Reparenting edits both the parent pointer and the parent's child list,
 * which must agree.
 */
#include "platform/object/transform.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/object/game_object.h"

namespace engine {

Vector3 Transform::position() const {
  // Needs only the parent's matrix, so this transform's own kept placement is not rebuilt. With a
  // parent at (10,0,0) scaled by 2, local (1,0,0) reads as (12,0,0).
  return parent_ ? parent_->World().localToWorld.MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::set_position(const Vector3& world) {
  set_localPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::set_rotation(const Quaternion& world) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  set_localRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

Matrix4x4 Transform::localToWorldMatrix() const { return World().localToWorld; }

Matrix4x4 Transform::worldToLocalMatrix() const {
  if (!worldToLocalKept_) {
    // World() also marks the placement kept, so a kept inverse implies a kept placement; Moved()
    // relies on this when it returns early.
    worldToLocal_ = World().localToWorld.inverse();
    worldToLocalKept_ = true;
  }
  return worldToLocal_;
}

const Transform::WorldPlacement& Transform::MakeWorld() const {
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    // Reading the parent first makes every ancestor kept before this one is, which is what lets
    // Moved() stop at a transform that is not kept.
    const WorldPlacement& above = parent_->World();
    world_ = {above.localToWorld * local, above.rotation * localRotation_,
              Vector3::Scale(above.lossyScale, localScale_)};
  } else {
    world_ = {local, localRotation_, localScale_};
  }
  worldKept_ = true;
  return world_;
}

// A kept placement only stops being kept here, so the stamps move on here. A transform's own stamp
// moves on even when its kept placement was already out of date: its stamp may have been read
// with only its parent's placement (position() reads no more).
void Transform::Moved() noexcept {
  placement_.Changed();
  if (!worldKept_) return;
  worldKept_ = false;
  worldToLocalKept_ = false;
  for (Transform* child : children_) child->Moved();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return World().localToWorld.MultiplyPoint3x4(local);
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  return localToWorldMatrix().MultiplyVector(local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return worldToLocalMatrix().MultiplyPoint3x4(world);
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  // Uses the rotation alone, so scale does not affect the result, unlike InverseTransformVector.
  return Quaternion::Inverse(rotation()) * world;
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
  return worldToLocalMatrix().MultiplyVector(world);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
  // A Self delta is rotated but not scaled, so its length is in world units.
  set_position(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    set_localRotation(localRotation_ * q);
  else
    set_rotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
  if (relativeTo == Space::Self)
    set_localRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
  else
    set_rotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  // The offset from the point is turned and added back: 180 degrees about y around the origin
  // takes (1,0,0) to (-1,0,0). The same turn is then applied to the rotation.
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 dir = worldPoint - position();
  // The limit is on the squared length, so it means a distance of 1e-5.
  if (dir.sqrMagnitude() < 1e-10f) return;  // looking at its own position keeps the rotation
  set_rotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Checked before anything is modified, so a throw leaves the tree intact. A cycle would make the
  // parent walks here endless.
  for (Transform* t = newParent; t; t = t->parent_)
    if (t == this)
      throw InvalidOperationError("a transform cannot become a child of itself or of a descendant");
  Vector3 worldPos;
  Quaternion worldRot;
  Vector3 worldScale;
  // These must be read while the old parent is still linked, since they are derived through it.
  if (worldPositionStays) {
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }
  if (parent_) parent_->RemoveChild(*this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  // The local values stay as they are, but they now mean another world placement, so the kept one
  // must be dropped even when worldPositionStays is false.
  Moved();
  detail::HierarchyChanged();
  detail::ActivityChanged();
  if (worldPositionStays) {
    set_position(worldPos);
    set_rotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one;
    // World scale 6 under a parent scale of 2 becomes local 3; on an axis where the parent's scale
    // is 0, the world value is used unchanged.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    set_localScale(Vector3(div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)));
  }
  // Comes last, so the world sees the final placement; without a current world the move still
  // works.
  if (auto* world = detail::TryCurrentWorld()) world->ActiveChanged(gameObject());
}

Transform& Transform::root() noexcept {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw IndexOutOfRangeError(
        fmt::format("child index {} is out of range for '{}' with {} children", index, name(), childCount()));
  return *children_[static_cast<std::size_t>(index)];
}

Ref<Transform> Transform::Find(std::string_view path) const {
  std::string_view head = path;
  std::string_view rest;
  if (auto slash = path.find('/'); slash != std::string_view::npos) {
    head = path.substr(0, slash);
    rest = path.substr(slash + 1);
  }
  // A same-named child without the rest of the path does not end the search: for "a/b", a second
  // "a" is tried if the first has no "b". A trailing slash leaves the rest empty, so "a/" finds
  // "a".
  for (Transform* child : children_) {
    if (child->gameObject().name != head) continue;
    if (rest.empty()) return Ref<Transform>(child);
    if (auto found = child->Find(rest)) return found;
  }
  return {};
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const noexcept {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const noexcept {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // Clamped after the removal, so the size is the last valid slot: moving a in [a,b,c] to 5 clamps
  // to 2 and gives [b,c,a].
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0);
}

// Each SetParent call removes the child from this list, which is what ends the loop.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::RemoveChild(Transform& child) noexcept {
  auto it = std::find(children_.begin(), children_.end(), &child);
  if (it != children_.end()) children_.erase(it);
}

}  // namespace engine
