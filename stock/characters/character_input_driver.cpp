/*
 * Collects player input for the character: Update watches for the jump press, and FixedUpdate
 * builds the move and makes the Drive call.
 */
#include "stock/characters/character_input_driver.h"

#include <string>

#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"
#include "stock/characters/character_names.h"
#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {

void CharacterInputDriver::Start() {
  if (const engine::Ref<engine::Camera> main = engine::Camera::main())
    cameraTransform = engine::Ref<engine::Transform>(main->transform());
  else
    engine::Debug::LogWarning(std::string(NoMainCameraWarning) + " (" + name() + ")");
  character = GetComponent<AnimatedCapsuleCharacter>();
}

void CharacterInputDriver::Update() {
  // A press shows for one frame only, and several frames may pass before a fixed step, so a
  // latched press must not be overwritten with false.
  if (!jump) jump = VirtualInputHub::GetButtonDown(JumpName);
}

void CharacterInputDriver::FixedUpdate() {
  const float h = VirtualInputHub::GetAxis(HorizontalAxisName);
  const float v = VirtualInputHub::GetAxis(VerticalAxisName);
  const bool crouch = engine::Input::GetKey(engine::KeyCode::C);
  if (cameraTransform) {
    const engine::Vector3 forward = cameraTransform->forward();
    cameraForward = engine::Vector3(forward.x, 0.0f, forward.z).normalized();
    move = cameraForward * v + cameraTransform->right() * h;
  } else {
    move = engine::Vector3::forward * v + engine::Vector3::right * h;
  }
  // Both axes at 1 with a level camera give a move about 1.41 long; Drive cuts it to 1.
  character->Drive(move, crouch, jump);
  jump = false;
}

}  // namespace stock
