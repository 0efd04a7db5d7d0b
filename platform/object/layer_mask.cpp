/*
 * Keeps one process-wide table of layer names, built on first use, and converts between names,
 * layer indices and bit masks by scanning it.
 */
#include "platform/object/layer_mask.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, kLayerCount>& Names() {
  static std::array<std::string, kLayerCount> names = [] {
    std::array<std::string, kLayerCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so without this test an empty name would match layer 3,
  // the first one left unnamed initially.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (Names()[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  // Unknown names add no bit; "Water" and "UI" give 1 << 4 | 1 << 5, which is 48.
  for (auto n : names)
    if (int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
  return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < kLayerCount) Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace engine
