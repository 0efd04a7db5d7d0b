/*
 * Builds objects straight into the scene: the camera starts as a plain node, and each builder
 * returns a reference for the caller to configure further.
 */
#include "scenes/kit/scene_kit.h"

#include <utility>

namespace scenes::kit {

GameObject& Node(std::string name, GameObject* parent, const engine::Vector3& localPosition, bool active) {
  GameObject& object = GameObject::Create(std::move(name));
  // The false drops the world pose on attaching; the position set next then counts from the
  // parent.
  if (parent) object.transform().SetParent(&parent->transform(), false);
  object.transform().set_localPosition(localPosition);
  if (!active) object.SetActive(false);
  return object;
}

engine::Camera& MainCamera(const engine::Vector3& localPosition, GameObject* parent) {
  GameObject& object = Node("Main Camera", parent, localPosition);
  object.tag = std::string(engine::kMainCameraTag);
  return object.AddComponent<engine::Camera>();
}

engine::Text& AddText(GameObject& object, std::string_view text) {
  auto& label = object.AddComponent<engine::Text>();
  label.text = std::string(text);
  return label;
}

}  // namespace scenes::kit
