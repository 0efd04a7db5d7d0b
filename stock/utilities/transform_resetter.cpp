/*
 * Start records the hierarchy, pose and body; ResetAfter starts a coroutine that waits, detaches
 * what was added since, restores the pose and stops the body. The record is not updated later, so
 * repeated resets return to the same starting pose, which is that of this object alone and not of
 * its children.
 */
#include "stock/utilities/transform_resetter.h"

#include <algorithm>

#include "platform/object/game_object.h"
#include "stock/utilities/utility_names.h"

namespace stock {

const engine::MethodTable& TransformResetter::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<TransformResetter>().Add("ResetAfter", &TransformResetter::ResetAfter);
  return table;
}

void TransformResetter::Start() {
  // Inactive children too: the reset looks at every child, and one that was there at start,
  // hidden or not, stays.
  originalStructure = gameObject().GetComponentsInChildren<engine::Transform>(true);
  originalPosition = transform().position();
  originalRotation = transform().rotation();
  body = GetComponent<engine::Rigidbody>();
}

void TransformResetter::ResetAfter(float delay) { StartCoroutine(ResetRoutine(delay)); }

engine::Coroutine TransformResetter::ResetRoutine(float delay) {
  co_await engine::WaitForSeconds{delay};
  for (const auto& t : gameObject().GetComponentsInChildren<engine::Transform>(true)) {
    const bool recorded = std::any_of(originalStructure.begin(), originalStructure.end(),
                                      [&](const engine::Ref<engine::Transform>& o) { return o == t; });
    // Added parts are moved to the top of the scene, not destroyed.
    if (!recorded) t->SetParent(nullptr);
  }
  transform().set_position(originalPosition);
  transform().set_rotation(originalRotation);
  // Without this the body would keep its old speed and leave the restored pose.
  if (body) {
    body->set_velocity(engine::Vector3::zero);
    body->set_angularVelocity(engine::Vector3::zero);
  }
  // Sent last, so receivers find the reset complete.
  SendMessage(ResetDoneMessageName, {}, engine::SendMessageOptions::RequireReceiver);
}

}  // namespace stock
