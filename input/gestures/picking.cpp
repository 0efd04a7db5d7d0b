// Object picking, the user-interface layer test and the reserved-area test.
#include "input/gestures/picking.h"

#include "input/gestures/touch_gesture_engine.h"
#include "input/virtual_screen/gui_scaler.h"
#include "platform/input/screen.h"
#include "platform/physics/physics.h"
#include "platform/runtime/log.h"

namespace input {

namespace detail {

// Answers what lies under a screen position: a scene object, the user interface or a reserved
// rectangle. PickObject and IsOverUi both turn the position into a camera ray and hand it to
// RaycastObject, each with its own layer mask, while InReservedArea compares rectangles and casts
// no ray. IsOverUiLayer and IsInReservedArea take a slot and pass on the position of the record in
// it. An empty slot, a missing camera or a switched-off test gives a plain negative result.
engine::Ref<engine::Camera> FindMainCamera() {
  if (engine::Ref<engine::Camera> main = engine::Camera::main()) return main;
  for (const engine::Ref<engine::Camera>& camera : engine::Object::FindObjectsOfType<engine::Camera>())
    if (camera->enabled() && camera->CompareTag(engine::kMainCameraTag)) return camera;
  return {};
}

engine::Ref<engine::GameObject> RaycastObject(const engine::Ray& ray, float distance, int layerMask) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit, distance, layerMask)) return {};
  engine::Collider* collider = hit.collider.Get();
  return collider ? engine::Ref<engine::GameObject>(&collider->gameObject())
                  : engine::Ref<engine::GameObject>();
}

}  // namespace detail

engine::Ref<engine::GameObject> TouchGestureEngine::PickObject(const engine::Vector2& screenPosition) const {
  const engine::Camera* camera = pickCamera.Get();
  if (!camera) {
    engine::Debug::LogWarning(PickCameraMissingText);
    return {};
  }
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPosition));
  // With pickLayers at its default of 0 the mask holds no layer, so nothing is picked until the
  // scene sets one.
  return detail::RaycastObject(ray, kPickDistance, pickLayers.value);
}

bool TouchGestureEngine::IsOverUiLayer(int slot) const {
  // Checked before the cast below, where -1 would become a huge index.
  if (slot < 0 || slot >= kFingerSlots) return false;
  const FingerRecordPtr& record = fingers[static_cast<std::size_t>(slot)];
  return record && IsOverUi(record->position);
}

bool TouchGestureEngine::IsInReservedArea(int slot) const {
  if (slot < 0 || slot >= kFingerSlots) return false;
  const FingerRecordPtr& record = fingers[static_cast<std::size_t>(slot)];
  return record && InReservedArea(record->position);
}

bool TouchGestureEngine::IsOverUi(const engine::Vector2& screenPosition) const {
  if (!uiLayerTestEnabled) return false;
  for (const engine::Ref<engine::Camera>& ref : uiCameras) {
    const engine::Camera* camera = ref.Get();
    if (!camera) continue;  // a destroyed camera sees nothing
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPosition));
    // The mask holds only uiLayers, so an object on another layer in front of the interface does
    // not hide it.
    if (detail::RaycastObject(ray, kPickDistance, uiLayers.value)) return true;
  }
  return false;
}

bool TouchGestureEngine::InReservedArea(const engine::Vector2& screenPosition) const {
  if (!reservedAreasEnabled) return false;
  const float screenHeight = static_cast<float>(engine::Screen::height());
  // Scaling comes first: the flip uses the height in real pixels, so it needs a rectangle already
  // in pixels.
  for (const engine::Rect& area : reservedAreas)
    if (FlipGuiRect(GuiScaler::ScaleRect(area), screenHeight).Contains(screenPosition)) return true;
  return false;
}

}  // namespace input
