/*
 * Builds the objects the utility demonstrations have in common, each on a node from the scene kit.
 * The returned references let a scene add scripts, wire clicks or change settings afterwards.
 * Labels and buttons need the canvas made first, since they are created as its children.
 */
#include "scenes/stock/utilities/demo_kit.h"

#include <fmt/format.h>

#include <utility>

#include "platform/physics/primitive_colliders.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/runtime/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace scenes::utility_demo {

GameObject& Box(std::string name, const engine::Vector3& position, const engine::Vector3& size,
                const engine::Color& color) {
  GameObject& object = Node(std::move(name), nullptr, position);
  object.transform().set_localScale(size);
  object.AddComponent<engine::BoxCollider>();
  // A new material for each box, so colouring one leaves the others alone.
  auto material = engine::AssetRef<engine::Material>::Make(engine::Shader::Find("Standard"));
  // The name is read back from the object because `name` was moved from above.
  material->name = object.name + " paint";
  material->set_color(color);
  object.AddComponent<engine::MeshRenderer>().set_sharedMaterial(material);
  return object;
}

// Call it once per scene: each call makes another event system as well as another canvas.
GameObject& Canvas() {
  Node("EventSystem").AddComponent<engine::EventSystem>();
  GameObject& canvas = Node("Canvas");
  canvas.AddComponent<engine::Canvas>();
  return canvas;
}

engine::Text& Label(GameObject& canvas, std::string name, std::string_view text) {
  GameObject& object = Node(std::move(name), &canvas);
  object.AddComponent<engine::RectTransform>();
  auto& label = kit::AddText(object, text);
  label.raycastTarget = false;  // read, not tapped: a label over a button leaves it within reach
  return label;
}

// It gets no image, text or position here; a scene that wants them adds them to the returned
// button's object.
engine::Button& Button(GameObject& canvas, std::string name) {
  GameObject& object = Node(std::move(name), &canvas);
  object.AddComponent<engine::RectTransform>();
  return object.AddComponent<engine::Button>();
}

void LogBuilt(std::string_view sceneName) {
  engine::Debug::Log(fmt::format("Demo scene ready: {}", sceneName));
}

}  // namespace scenes::utility_demo
