/*
 * Eases a door leaf between two rotations that Start fixes once. The trigger callbacks keep
 * playerInside, which gates both the key and the label, and the key flips the goal that Update
 * turns toward. Start sets ready as its last step, which holds back Update and OnGUI when there is
 * no leaf.
 */
#include "game/widgets/proximity_door.h"

#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/loop/time.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider.h"
#include "platform/runtime/log.h"

namespace game {

namespace {

constexpr float kLabelBottomMargin = 5.0f;  // GUI pixels below the label

}  // namespace

void ProximityDoor::Start() {
  if (!door) {
    engine::Debug::LogError(ToString() + std::string(DoorMissingMessage));
    return;
  }
  closedAngles = door->eulerAngles();
  openAngles = closedAngles + engine::Vector3(0.0f, openAngle, 0.0f);
  const engine::Vector2 size = labelStyle.CalcSize(hintText);
  // Computed once, so a later change of screen size does not move the label. On a 1920 x 1080
  // screen a 200 x 20 label gets x = 960 - 100 = 860 and y = 1080 - 25 = 1055.
  labelRect = engine::Rect(static_cast<float>(engine::Screen::width() / 2) - size.x / 2.0f,
                           static_cast<float>(engine::Screen::height()) - (size.y + kLabelBottomMargin),
                           size.x, size.y);
  ready = true;
}

void ProximityDoor::Update() {
  if (!ready) return;
  const engine::Quaternion goal = engine::Quaternion::Euler(isOpen ? openAngles : closedAngles);
  door->set_rotation(
      engine::Quaternion::Slerp(door->rotation(), goal, engine::Time::deltaTime() * turnSpeed));
  // Read after the turn, so a press changes the goal from the next frame on.
  if (engine::Input::GetKeyDown(engine::KeyCode::F) && playerInside) isOpen = !isOpen;
}

void ProximityDoor::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag(DoorOpenerTag)) playerInside = true;
}

void ProximityDoor::OnTriggerExit(engine::Collider& /*other*/) { playerInside = false; }

void ProximityDoor::OnGUI() {
  if (ready && playerInside) engine::GUI::Label(labelRect, hintText, labelStyle);
}

}  // namespace game
