/*
 * Sets the camera's local position each frame from the walker's speed and ground contact, then
 * subtracts the landing dip.
 */
#include "stock/first_person/camera_bobber.h"

#include "platform/object/transform.h"

namespace stock {

void CameraBobber::Start() {
  motionBob.Prepare(*viewCamera, strideInterval);
  originalCameraPosition = viewCamera->transform().localPosition();
}

void CameraBobber::Update() {
  engine::Transform& camera = viewCamera->transform();
  const float speed = walker->GetVelocity().magnitude();
  engine::Vector3 position;
  if (speed > 0.0f && walker->IsGrounded()) {
    position = motionBob.BobOffset(speed);
  } else {
    position = camera.localPosition();
    // Starting again from the original height keeps the dip subtracted below from adding up frame
    // after frame.
    position.y = originalCameraPosition.y;
  }
  position.y -= landingDip.GetOffset();
  camera.set_localPosition(position);
  if (!previouslyGrounded && walker->IsGrounded()) StartCoroutine(landingDip.DipRoutine());
  previouslyGrounded = walker->IsGrounded();
}

}  // namespace stock
