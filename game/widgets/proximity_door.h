#pragma once
// ProximityDoor: a door that swings open or shut on the F key while the opener (a collider tagged
// DoorOpenerTag) is inside this object's trigger, with a hint label meanwhile.
//
// The leaf turns from its rotation toward the goal (closed, or open: closed + openAngle about y)
// by the factor frame time x turnSpeed per frame, as a rotation (shortest path), so it settles on
// the goal from any angle, also across 0/360 degrees. A turn speed of 0 never moves it.
// Any collider leaving the trigger counts as the opener leaving.
// Without a door leaf Start logs one error line and the component stays inert.

#include <string>

#include "game/widgets/screen_script_names.h"
#include "platform/gui/gui_style.h"
#include "platform/math/geometry.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/transform.h"

namespace game {

class ProximityDoor : public engine::Script {
 public:
  ENGINE_COMPONENT(ProximityDoor)

  engine::Ref<engine::Transform> door;  // the leaf that turns
  float openAngle = 88.0f;              // degrees added to the closed y angle
  float turnSpeed = 0.0f;               // interpolation factor per second
  std::string hintText{DoorHintText};
  engine::GUIStyle labelStyle;
  bool ready = false;
  bool playerInside = false;
  bool isOpen = false;             // the goal
  engine::Vector3 closedAngles{};  // the leaf's Euler angles at Start, degrees
  engine::Vector3 openAngles{};
  engine::Rect labelRect{};  // GUI pixels: centred at the bottom of the screen

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnGUI() override;
};

}  // namespace game
