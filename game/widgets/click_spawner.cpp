/*
 * Spawns a copy of the prefab where a left click lands; the button test comes first, so the camera
 * is looked up only in the frame the press begins.
 */
#include "game/widgets/click_spawner.h"

#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/object/game_object.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace game {

void ClickSpawner::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  const engine::Ray ray = engine::Camera::main()->ScreenPointToRay(engine::Input::mousePosition());
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(ray, hit, kReach))
    engine::Object::Instantiate(prefab, hit.point, engine::Quaternion::identity);
}

}  // namespace game
