#pragma once
// Internal to input_gestures: the scene queries behind picking and the user-interface test.

#include "platform/math/geometry.h"
#include "platform/object/game_object.h"
#include "platform/render/camera.h"

namespace input::detail {

// The scene's main camera: Camera::main(), else the first enabled camera on an active object
// tagged as the main camera (one built together with the engine and not yet enabled).
[[nodiscard]] engine::Ref<engine::Camera> FindMainCamera();

// The object carrying the first collider on `layerMask` that the ray hits within `distance`, or
// none.
[[nodiscard]] engine::Ref<engine::GameObject> RaycastObject(const engine::Ray& ray, float distance,
                                                            int layerMask);

}  // namespace input::detail
