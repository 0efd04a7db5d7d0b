#pragma once
// Small builders the stock utility demonstrations share: objects in place, a main camera, boxes
// with a collider and a coloured renderer, and a canvas with labels and buttons.

#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/object/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace scenes::utility_demo {

using engine::GameObject;

// A new object under `parent` (a root object when none) at a local position.
GameObject& Node(std::string name, GameObject* parent = nullptr, const engine::Vector3& localPosition = {});
// The main camera at `position`, turned by `euler` degrees.
engine::Camera& MainCamera(const engine::Vector3& position, const engine::Vector3& euler);
// A box of `size` (its scale) with a box collider and a renderer in `color`.
GameObject& Box(std::string name, const engine::Vector3& position, const engine::Vector3& size,
                const engine::Color& color);
// The event system and a canvas to put labels and buttons on.
GameObject& Canvas();
engine::Text& Label(GameObject& canvas, std::string name, std::string_view text = {});
// A button on the canvas; its clicks are wired by the caller.
engine::Button& Button(GameObject& canvas, std::string name);
// Logs that the scene is built, as every scene does.
void LogBuilt(std::string_view sceneName);

}  // namespace scenes::utility_demo
