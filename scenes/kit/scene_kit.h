#pragma once
// The builders every scene family uses: objects in place, the main camera and texts. A family's
// own builders (its shapes, controls and canvases) sit in its folder and build on these.

#include <string>
#include <string_view>

#include "platform/math/vector.h"
#include "platform/object/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"

namespace scenes::kit {

using engine::GameObject;

// A new object under `parent` (a root object when none) at a local position, active or not.
GameObject& Node(std::string name, GameObject* parent = nullptr, const engine::Vector3& localPosition = {},
                 bool active = true);
// A camera tagged as the main camera, under `parent` (a root object when none), looking along its
// +z. Build it before the scripts that take the main camera when they wake (the gesture engine).
engine::Camera& MainCamera(const engine::Vector3& localPosition = {0.0f, 0.0f, -10.0f},
                           GameObject* parent = nullptr);
// A text component on `object` showing `text`.
engine::Text& AddText(GameObject& object, std::string_view text = {});

}  // namespace scenes::kit
