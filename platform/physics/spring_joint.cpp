/*
 * Turns the stretch between two anchors, and the speed at which they part, into a pair of opposite
 * forces on the joined bodies. Enabling registers the joint and disabling unregisters it;
 * ApplySpring recomputes the force from nothing on each call.
 */
#include "platform/physics/spring_joint.h"

#include <cmath>

#include "platform/object/transform.h"
#include "platform/physics/physics_world.h"

namespace engine {

void SpringJoint::set_connectedBody(const Ref<Rigidbody>& body) {
  connectedBody_ = body;
  // If the reference holds no body, connectedAnchor keeps its value, which ApplySpring then reads
  // as a world point.
  if (autoConfigureConnectedAnchor)
    if (const Rigidbody* b = body.Get())
      connectedAnchor = b->transform().InverseTransformPoint(transform().TransformPoint(anchor));
}

void SpringJoint::OnEnable() { detail::Register(*this); }
void SpringJoint::OnDisable() { detail::Unregister(*this); }

void SpringJoint::ApplySpring() {
  currentForce_ = Vector3::zero;
  Rigidbody* own = GetComponent<Rigidbody>().Get();
  Rigidbody* other = connectedBody_.Get();
  const Vector3 at = transform().TransformPoint(anchor);
  const Vector3 to = other ? other->transform().TransformPoint(connectedAnchor) : connectedAnchor;
  const Vector3 line = at - to;  // from the connected anchor toward this one
  const float distance = std::sqrt(line.sqrMagnitude());
  // Coinciding anchors give no direction to divide out.
  if (distance <= 1e-6f) return;
  // Negative when too close: distance 1, minDistance 3 and spring 2 give -4, pushing the bodies
  // apart.
  float beyond = 0.0f;
  if (distance > maxDistance)
    beyond = distance - maxDistance;
  else if (distance < minDistance)
    beyond = distance - minDistance;
  if (beyond == 0.0f) return;
  const Vector3 unit = line / distance;
  const Vector3 ownVelocity = own ? own->GetPointVelocity(at) : Vector3::zero;
  const Vector3 otherVelocity = other ? other->GetPointVelocity(to) : Vector3::zero;
  const float separating = Vector3::Dot(ownVelocity - otherVelocity, unit);
  const Vector3 pull = unit * (spring * beyond + damper * separating);  // on the connected body
  currentForce_ = pull;
  // currentForce keeps the breaking force, though neither body receives it.
  if (pull.magnitude() > breakForce) {
    Object::Destroy(*this);
    return;
  }
  if (other) other->AddForceAtPosition(pull, to);
  if (own) own->AddForceAtPosition(-pull, at);
}

}  // namespace engine
