/*
 * A press in Update picks a body, ties it to the spring joint and starts DragObject through the
 * method table; that coroutine moves the anchor each frame until the button is up, then unties the
 * body. The joint carries the state between the two: DragObject takes the body from connectedBody,
 * so Update has to connect it before making the call.
 */
#include "stock/utilities/rigidbody_dragger.h"

#include <string>

#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "stock/utilities/utility_names.h"

namespace stock {

engine::Ref<engine::Camera> RigidbodyDragger::FindCamera() const {
  if (auto own = GetComponent<engine::Camera>()) return own;
  return engine::Camera::main();
}

void RigidbodyDragger::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  const engine::Ref<engine::Camera> camera = FindCamera();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit, kPickLength,
                                kPickLayers))
    return;
  const engine::Ref<engine::Rigidbody> body = hit.rigidbody();
  // Forces do not move a kinematic body, so a spring could not drag it.
  if (!body || body->isKinematic) return;

  if (!springJoint) {
    engine::GameObject& anchor = engine::GameObject::Create(std::string(DraggerObjectName));
    // Kinematic, so the anchor stays where the script puts it and the spring pulls only the body.
    anchor.AddComponent<engine::Rigidbody>().isKinematic = true;
    springJoint = anchor.AddComponent<engine::SpringJoint>();
  }
  // A reused anchor still stands where the last drag left it, so it is moved to the new hit before
  // the body is connected.
  springJoint->transform().set_position(hit.point);
  springJoint->anchor = engine::Vector3::zero;
  springJoint->spring = kSpring;
  springJoint->damper = kDamper;
  springJoint->maxDistance = kMaxDistance;
  springJoint->set_connectedBody(body);
  Methods().Find(DragRoutineName)->call(*this, hit.distance);
}

const engine::MethodTable& RigidbodyDragger::Table() {
  static const engine::MethodTable table = engine::MethodTable::Of<RigidbodyDragger>().Add(
      std::string(DragRoutineName), &RigidbodyDragger::StartDragRoutine);
  return table;
}

void RigidbodyDragger::StartDragRoutine(float distance) { StartCoroutine(DragObject(distance)); }

engine::Coroutine RigidbodyDragger::DragObject(float distance) {
  const engine::Ref<engine::Rigidbody> body = springJoint->connectedBody();
  // Read before the held values overwrite them, since the release restores from these locals.
  const float oldDrag = body->drag;
  const float oldAngularDrag = body->angularDrag;
  body->drag = kHeldDrag;
  body->angularDrag = kHeldAngularDrag;
  const engine::Ref<engine::Camera> camera = FindCamera();
  while (engine::Input::GetMouseButton(0)) {
    springJoint->transform().set_position(
        camera->ScreenPointToRay(engine::Input::mousePosition()).GetPoint(distance));
    co_await engine::NextFrame{};
  }
  if (const engine::Ref<engine::Rigidbody> held = springJoint->connectedBody()) {
    held->drag = oldDrag;
    held->angularDrag = oldAngularDrag;
    springJoint->set_connectedBody(nullptr);
  }
}

}  // namespace stock
