#pragma once
// MouseDragSpinner: spins its object about its own up axis while the player drags on it (its
// collider got the mouse press), by -(dx + dy) x sensitivity degrees per frame: moving the mouse
// right or up turns it the same way, so a drag right and down by the same amount does not turn
// it. During the bathing task (BathingModeKey reads 1) the object's sound plays only while it is
// dragged: its audio source is enabled every drag frame and disabled at the release.

#include "platform/math/vector.h"
#include "platform/object/component.h"

namespace tasks {

class MouseDragSpinner : public engine::Script {
 public:
  ENGINE_COMPONENT(MouseDragSpinner)

  static constexpr float kSensitivity = 0.3f;  // degrees per pixel

  float sensitivity = kSensitivity;  // set again at start (the scene's value is replaced)
  engine::Vector3 lastMousePosition{};
  engine::Vector3 mouseOffset{};  // the mouse movement of the last drag frame
  engine::Vector3 spin{};         // degrees; only y is ever non-zero
  bool dragging = false;

  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
};

}  // namespace tasks
