#pragma once
// What the immediate-mode GUI needs of a texture: its name (for the draw list) and its size in
// pixels (for the scale modes). The GUI takes a GuiTexture, or any texture type with
// `width()` and `height()` members and a `name` (a field or a `name()` member), which it
// converts with ToGuiTexture; so the render module's textures plug in without this module
// depending on it.

#include <concepts>
#include <string>

namespace engine {

struct GuiTexture {
  std::string name;
  int width = 0;   // pixels
  int height = 0;  // pixels
};

template <class T>
concept GuiTextureSource = requires(const T& t) {
  { t.width() } -> std::convertible_to<int>;
  { t.height() } -> std::convertible_to<int>;
}
&&(
    requires(const T& t) {
      { t.name() } -> std::convertible_to<std::string>;
    } ||
    requires(const T& t) {
      { t.name } -> std::convertible_to<std::string>;
    });

template <GuiTextureSource T>
[[nodiscard]] GuiTexture ToGuiTexture(const T& texture) {
  GuiTexture result;
  if constexpr (requires {
                  { texture.name() } -> std::convertible_to<std::string>;
                })
    result.name = texture.name();
  else
    result.name = texture.name;
  result.width = static_cast<int>(texture.width());
  result.height = static_cast<int>(texture.height());
  return result;
}

}  // namespace engine
