/*
 * Copies a scene transform's values into plain fields, so that later readers need only the
 * snapshot. SetTransform stores the reference and reads it at once through Update, which later
 * calls repeat to refresh. ApplyTo writes back whatever the last successful Update left.
 */
#include "effects/manipulators/transform_snapshot.h"

namespace effects {

bool TransformSnapshot::SetTransform(engine::Ref<engine::Transform> observed) {
  transform = observed;
  return Update();
}

bool TransformSnapshot::Update() {
  const engine::Transform* t = transform.Get();
  if (!t) {
    hasTransform = false;
    return false;
  }
  instanceId = t->GetInstanceID();
  hasTransform = true;
  position = t->position();
  forward = t->forward();
  up = t->up();
  right = t->right();
  rotation = t->rotation();
  scale = t->localScale();
  return true;
}

void TransformSnapshot::InverseTransformPoint(const engine::Transform& relativeTo) {
  // Reads the live position, not the stored one, so it doesn't depend on Update; a null transform
  // leaves localPosition unchanged.
  if (const engine::Transform* t = transform.Get())
    localPosition = relativeTo.InverseTransformPoint(t->position());
}

void TransformSnapshot::ApplyTo(engine::Transform& target) const {
  target.set_position(position);
  target.set_rotation(rotation);
  target.set_localScale(scale);
}

TransformSnapshot TransformSnapshot::Clone() const {
  TransformSnapshot copy;
  copy.transform = transform;
  copy.hasTransform = hasTransform;
  copy.position = position;
  copy.forward = forward;
  copy.up = up;
  copy.right = right;
  copy.rotation = rotation;
  return copy;
}

}  // namespace effects
