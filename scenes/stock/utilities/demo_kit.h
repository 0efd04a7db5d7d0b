#pragma once
// Small builders the stock utility demonstrations share, on the scene kit (scene_kit.h): boxes
// with a collider and a coloured renderer, and a canvas with labels and buttons.

#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/kit/scene_kit.h"

namespace scenes::utility_demo {

using engine::GameObject;
using kit::MainCamera;
using kit::Node;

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
