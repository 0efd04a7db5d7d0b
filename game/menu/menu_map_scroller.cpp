/*
 * Turns pointer movement into bounded movement of the camera rig. Update chooses the frame's
 * pointer, and Follow compares it with the point the previous frame left in dragPoints.
 */
#include "game/menu/menu_map_scroller.h"

#include "game/common/shared_state.h"
#include "game/common/tutorial_step.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"

namespace game {

void MenuMapScroller::Update() {
  if (GameFlags::busy || StoredTutorialStep() == TutorialStep::NotBegun) return;

  const int touches = engine::Input::touchCount();
  if (touches == 0) {
    dragPoints = {};
  } else if (touches == 1) {
    Follow(engine::Input::GetTouch(0).position);
  } else if (engine::Input::GetMouseButton(0)) {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    Follow(engine::Vector2(mouse.x, mouse.y));
  }
}

void MenuMapScroller::Follow(const engine::Vector2& pointer) {
  // A drag needs an earlier point to measure from, so the first frame records one and moves
  // nothing.
  if (!dragPoints[0] || dragPoints[1]) {
    dragPoints = {pointer, std::nullopt};
    return;
  }
  const engine::Camera& camera = *transform().GetChild(0).gameObject().GetComponent<engine::Camera>();
  // With orthographic size 5 and a height of 1080 pixels, a pointer moving 36 pixels left gives 36
  // * 5 * 6 / 1080 = 1 unit to the right.
  const engine::Vector2 d = (*dragPoints[0] - pointer) * camera.orthographicSize * kDragScale /
                            static_cast<float>(camera.pixelHeight());
  engine::Transform& rig = transform();
  engine::Vector3 position = rig.position() + rig.TransformDirection(engine::Vector3(d.x, d.y, 0.0f));
  position.x = engine::Mathf::Clamp(position.x, kMinX, kMaxX);
  position.z = engine::Mathf::Clamp(position.z, kMinZ, kMaxZ);
  rig.set_position(position);
  dragPoints[0] = pointer;
}

}  // namespace game
