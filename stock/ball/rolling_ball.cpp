/*
 * Turns hub input into forces on a ball. Update computes a move and a jump flag, and FixedUpdate
 * passes both to Roll, which acts on the body that Start looked up.
 */
#include "stock/ball/rolling_ball.h"

#include "platform/object/game_object.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"
#include "stock/ball/ball_names.h"
#include "stock/virtual_input/input_names.h"
#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {

using engine::Vector3;

void RollingBall::Start() {
  body = GetComponent<engine::Rigidbody>();
  // Copied once, so a later change to the field does not reach the body.
  body->maxAngularVelocity = maxAngularVelocity;
}

void RollingBall::Roll(const Vector3& move, bool jump) {
  // A move of (0, 0, 1) gives a torque of (5, 0, 0) at the default power, which rolls the ball
  // toward +z.
  if (useTorque)
    body->AddTorque(Vector3(move.z, 0.0f, -move.x) * movePower);  // about the axis across the move
  else
    body->AddForce(move * movePower);
  if (engine::Physics::Raycast(transform().position(), Vector3::down, kGroundProbe) && jump)
    body->AddForce(Vector3(0.0f, jumpPower, 0.0f), engine::ForceMode::Impulse);
}

void RollingBallInput::Awake() {
  ball = GetComponent<RollingBall>();
  if (const auto camera = engine::Camera::main())
    cameraTransform = camera->transform();
  else
    engine::Debug::LogWarning(BallNoCameraWarning);
}

void RollingBallInput::Update() {
  const float h = VirtualInputHub::GetAxis(HorizontalAxisName);
  const float v = VirtualInputHub::GetAxis(VerticalAxisName);
  jump = VirtualInputHub::GetButton(JumpName);
  if (cameraTransform) {
    // Dropping y and normalising again keeps a tilted camera from weakening the forward part: (0,
    // -0.6, 0.8) becomes (0, 0, 1).
    cameraForward = Vector3::Scale(cameraTransform->forward(), Vector3(1.0f, 0.0f, 1.0f)).normalized();
    move = (v * cameraForward + h * cameraTransform->right()).normalized();
  } else {
    move = (v * Vector3::forward + h * Vector3::right).normalized();
  }
}

void RollingBallInput::FixedUpdate() {
  ball->Roll(move, jump);
  jump = false;  // the next frame's update sets it again while the button is held
}

}  // namespace stock
