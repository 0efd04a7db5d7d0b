#pragma once
// Small builders the touch-input demonstrations and the particle scenes share, on the scene kit
// (scene_kit.h): the gesture engine, coloured pickable shapes, 3-D text labels and the
// demonstrations' prefabs.

#include <string>
#include <string_view>

#include "input/gestures/touch_gesture_engine.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/object/game_object.h"
#include "platform/render/material.h"
#include "platform/render/text_mesh.h"
#include "scenes/kit/scene_kit.h"

namespace scenes::demo_scene {

using engine::GameObject;
using kit::MainCamera;
using kit::Node;

// Layers the demonstrations pick on, named in the layer table by Gestures().
inline constexpr int kTouchableLayer = 8;
inline constexpr int kSpecialLayer = 9;

// The gesture engine, picking on touch-down on the two demonstration layers. Build the main camera
// first: the engine takes it as its picking camera when it wakes.
input::TouchGestureEngine& Gestures();
// A material whose colour is `color`.
[[nodiscard]] engine::AssetRef<engine::Material> ColorMaterial(const engine::Color& color);
// A pickable cube of edge `size` (its scale), with a collider and a renderer in `color`.
GameObject& Cube(std::string name, const engine::Vector3& position, float size,
                 const engine::Color& color = engine::Color::white, int layer = kTouchableLayer);
// A ball of diameter `size` (its scale) with a collider and a renderer in `color`.
GameObject& Ball(std::string name, const engine::Vector3& position, float size,
                 const engine::Color& color = engine::Color::white, int layer = kTouchableLayer);
// A cube or a ball as above that the screen and the touchable listing call "NAME cube" or
// "NAME ball" (world_label.h): the touch demonstrations' objects.
GameObject& NamedCube(std::string name, const engine::Vector3& position, float size,
                      const engine::Color& color = engine::Color::white, int layer = kTouchableLayer);
GameObject& NamedBall(std::string name, const engine::Vector3& position, float size,
                      const engine::Color& color = engine::Color::white, int layer = kTouchableLayer);
// A 3-D text label, a child of `parent` (a root object when none).
engine::TextMesh& Label(std::string name, GameObject* parent, const engine::Vector3& localPosition,
                        std::string_view text);
// The prefabs the gesture demonstrations load by path (demo_names.h); registering again replaces them.
void RegisterDemoPrefabs();

}  // namespace scenes::demo_scene
