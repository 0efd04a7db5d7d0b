#pragma once
// A prefab: a named builder of an object tree. Scene content holds prefabs in fields; the
// `Object::Instantiate` family builds copies. The builder creates the objects (GameObject::Create,
// AddComponent, fields) and returns the root.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Appended to a copy's name.
inline constexpr std::string_view kCloneSuffix = "(Clone)";

struct Prefab {
  std::string name;
  std::function<GameObject&()> build;

  [[nodiscard]] explicit operator bool() const noexcept { return static_cast<bool>(build); }
};

}  // namespace engine
