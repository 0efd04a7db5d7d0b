#pragma once
// TransformSnapshot: the values of one scene transform, read on the main thread so that the
// calculation on a worker never reads the transform itself.

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/object/transform.h"

namespace effects {

class TransformSnapshot {
 public:
  engine::Ref<engine::Transform> transform;  // may be missing or destroyed
  int instanceId = 0;
  bool hasTransform = false;  // the transform existed at the last Update
  engine::Vector3 position;
  engine::Vector3 localPosition;  // relative to another transform (InverseTransformPoint)
  engine::Vector3 forward, up, right;
  engine::Quaternion rotation;
  engine::Vector3 scale;

  // Stores the transform and reads it; returns hasTransform.
  bool SetTransform(engine::Ref<engine::Transform> observed);
  // Reads the transform; a missing one clears hasTransform and keeps the last values.
  bool Update();
  // localPosition = `relativeTo`'s inverse transformation of the observed transform's position.
  void InverseTransformPoint(const engine::Transform& relativeTo);
  // Puts the world position, world rotation and local scale onto `target`.
  void ApplyTo(engine::Transform& target) const;
  [[nodiscard]] int GetInstanceId() const noexcept { return instanceId; }
  // The transform, hasTransform, position, axes and rotation; the rest zero until the next Update.
  [[nodiscard]] TransformSnapshot Clone() const;
};

}  // namespace effects
