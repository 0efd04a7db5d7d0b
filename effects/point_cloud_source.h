#pragma once
// A point-cloud state: a fixed set of points (position, normal, colour) in source space, with an
// optional transform that places it. Readers take any particle index and wrap it over the point
// count. The builders from textures and meshes belong to the point-cloud module; here the state
// is the reader the calculation uses.

#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/object/transform.h"

namespace effects {

class PointCloudSource {
 public:
  std::string name;
  engine::Ref<engine::Transform> transform;
  bool hasTexture = false;  // its colours come from an image
  bool initialized = false;
  std::vector<engine::Vector3> positions;
  std::vector<engine::Vector3> normals;
  std::vector<engine::Color32> colors;

  void Initialize() { initialized = true; }
  [[nodiscard]] int pointCount() const noexcept { return static_cast<int>(positions.size()); }
  // Point i wrapped over the count; the source must have points.
  [[nodiscard]] engine::Vector3 GetPosition(int i) const { return positions[Wrap(i, positions.size())]; }
  [[nodiscard]] engine::Vector3 GetNormal(int i) const {
    return normals.empty() ? engine::Vector3::zero : normals[Wrap(i, normals.size())];
  }
  [[nodiscard]] engine::Color32 GetColor(int i) const {
    return colors.empty() ? engine::Color32(255, 255, 255, 255) : colors[Wrap(i, colors.size())];
  }

 private:
  static std::size_t Wrap(int i, std::size_t n) { return static_cast<std::size_t>(i < 0 ? 0 : i) % n; }
};

}  // namespace effects
