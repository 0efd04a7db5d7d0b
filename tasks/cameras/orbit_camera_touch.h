#pragma once
// OrbitCameraTouch: turns its own object in place from touch drags (a look-around rig). Each
// moving touch adds the frame's mouse axes, scaled by the field of view of the camera on the
// player-tagged object (a narrow view turns more slowly), to a horizontal and a vertical angle;
// the local rotation is rebuilt from the starting rotation and the two clamped angles. Every
// moving touch applies one step with the same axis values, so two moving fingers turn twice as
// far. Nothing turns while the time scale is not exactly 1, nor in a frame in which the left or
// right mouse button goes down, nor for a touch inside either ignored screen element (both must
// be set: a touch is tested against each).

#include "platform/gui/gui_element.h"
#include "platform/math/quaternion.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "tasks/cameras/orbit_angles.h"

namespace tasks {

class OrbitCameraTouch : public engine::Script {
 public:
  ENGINE_COMPONENT(OrbitCameraTouch)

  OrbitAxes axes = OrbitAxes::Both;
  float sensitivityX = 15.0f;  // horizontal drag gain
  float sensitivityY = 15.0f;  // vertical drag gain
  engine::Ref<engine::GUIElement> ignoredElementA;
  engine::Ref<engine::GUIElement> ignoredElementB;
  float minimumX = -60.0f;  // horizontal angle limits, degrees
  float maximumX = 60.0f;
  float minimumY = -60.0f;  // vertical angle limits, degrees
  float maximumY = 60.0f;
  // Added once to the angle at the next applied drag step, then cleared.
  float extraRotationY = 0.0f;
  float extraRotationX = 0.0f;
  float rotationX = 0.0f;  // current horizontal angle, degrees
  // The player-tagged object, found at start; its camera's field of view scales the drag.
  engine::Ref<engine::GameObject> viewTarget;
  float rotationY = 0.0f;                                              // current vertical angle, degrees
  engine::Quaternion originalRotation = engine::Quaternion::identity;  // local rotation at start

  [[nodiscard]] static float ClampAngle(float angle, float minimum, float maximum) {
    return ClampOrbitAngle(angle, minimum, maximum);
  }

  void Start() override;
  void Update() override;

 private:
  void ApplyDrag(float fov, float dx, float dy);
};

}  // namespace tasks
