#pragma once
// Layers (0..31) and layer masks. Layer 2 ignores raycasts; the default raycast mask is every
// layer but that one. Layer names are a table the scenes may extend.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
inline constexpr int kAllLayers = ~0;

struct LayerMask {
  int value = 0;

  // -1 for a name no layer has.
  [[nodiscard]] static int NameToLayer(std::string_view name);
  // "" for an unnamed layer or one outside 0..31.
  [[nodiscard]] static std::string LayerToName(int layer);
  [[nodiscard]] static int GetMask(std::initializer_list<std::string_view> names);
  // Names a layer (8..31 are free for scenes).
  static void SetLayerName(int layer, std::string name);
  [[nodiscard]] static bool Contains(int mask, int layer) noexcept {
    return layer >= 0 && layer < kLayerCount && (static_cast<std::uint32_t>(mask) >> layer) & 1u;
  }
};

}  // namespace engine
