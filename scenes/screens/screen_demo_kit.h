#pragma once
// Small builders the screen-script demonstrations share: a canvas and its elements placed in
// screen pixels, and world shapes the headless screen names.

#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace scenes::screen_demo {

using engine::GameObject;

// A canvas at the screen's origin, so that its elements' positions are screen pixels.
GameObject& Canvas(std::string name, int sortingOrder = 0);
// An element of `size` pixels centred at `centre`, a child of `parent` (local pixels).
GameObject& Element(std::string name, GameObject& parent, const engine::Vector2& centre,
                    const engine::Vector2& size);
// A button (an element with an image it is hit through); its clicks are wired by the caller.
engine::Button& Button(std::string name, GameObject& parent, const engine::Vector2& centre,
                       const engine::Vector2& size = {120.0f, 50.0f});
// A text element.
engine::Text& Text(std::string name, GameObject& parent, const engine::Vector2& centre,
                   std::string_view text = {}, const engine::Vector2& size = {300.0f, 40.0f});
// A world object at `position` with a renderer in `color`, which the screen calls `label`.
GameObject& Shape(std::string name, const engine::Vector3& position, const engine::Color& color,
                  std::string label);

}  // namespace scenes::screen_demo
