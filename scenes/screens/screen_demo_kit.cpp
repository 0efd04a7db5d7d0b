/*
 * Builds screen elements and labelled world shapes in layers: Button and Text both start from
 * Element, which parents, sizes and places a bare rectangle, and then add their own components.
 * Canvas makes the root that such elements hang from, so it is called first. Shape stands apart
 * from the canvas and builds on a plain scene node. Nothing is remembered between calls.
 */
#include "scenes/screens/screen_demo_kit.h"

#include <utility>

#include "platform/display/world_label.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/kit/scene_kit.h"

namespace scenes::screen_demo {

GameObject& Canvas(std::string name, int sortingOrder) {
  GameObject& canvas = GameObject::Create(std::move(name));
  canvas.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  return canvas;
}

GameObject& Element(std::string name, GameObject& parent, const engine::Vector2& centre,
                    const engine::Vector2& size) {
  GameObject& element = GameObject::Create(std::move(name));
  element.transform().SetParent(&parent.transform(), false);
  auto& rect = element.AddComponent<engine::RectTransform>();
  rect.sizeDelta = size;
  // The position is relative to the parent, so an element nested in another moves with it.
  rect.set_anchoredPosition(centre);
  return element;
}

engine::Button& Button(std::string name, GameObject& parent, const engine::Vector2& centre,
                       const engine::Vector2& size) {
  GameObject& button = Element(std::move(name), parent, centre, size);
  // The image gives the button something to be hit through. At the default size, a button centred
  // at x 87 covers 27 to 147.
  button.AddComponent<engine::Image>();
  return button.AddComponent<engine::Button>();
}

engine::Text& Text(std::string name, GameObject& parent, const engine::Vector2& centre, std::string_view text,
                   const engine::Vector2& size) {
  auto& label = kit::AddText(Element(std::move(name), parent, centre, size), text);
  label.raycastTarget = false;  // a label never takes a tap from what lies under it
  return label;
}

// The object's name and its label are separate: "BrownPuppy" can be shown as "brown puppy".
GameObject& Shape(std::string name, const engine::Vector3& position, const engine::Color& color,
                  std::string label) {
  GameObject& shape = kit::Node(std::move(name), nullptr, position);
  shape.AddComponent<engine::MeshRenderer>().set_sharedMaterial(demo_scene::ColorMaterial(color));
  shape.AddComponent<engine::WorldLabel>().text = std::move(label);
  return shape;
}

}  // namespace scenes::screen_demo
