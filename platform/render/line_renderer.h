#pragma once
// A line through a list of points, with widths and colours from its start to its end. Points are
// world positions when useWorldSpace is set, else local to the transform.

#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/renderer.h"
#include "platform/runtime/checked.h"

namespace engine {

class LineRenderer final : public Renderer {
 public:
  ENGINE_COMPONENT(LineRenderer)

  float startWidth = 1.0f;  // world units
  float endWidth = 1.0f;
  Color startColor = Color::white;
  Color endColor = Color::white;
  bool useWorldSpace = true;
  bool loop = false;  // joins the last point back to the first

  [[nodiscard]] int positionCount() const noexcept { return static_cast<int>(positions_.size()); }
  // Grows with zero points or drops the last ones. Throws ArgumentError for a negative count.
  void set_positionCount(int count);
  // Throw IndexOutOfRangeError outside 0..positionCount-1.
  void SetPosition(int index, const Vector3& position);
  [[nodiscard]] Vector3 GetPosition(int index) const;
  // Replaces every point (the count becomes the array's length).
  void SetPositions(const Array<Vector3>& positions) { positions_ = positions.ToVector(); }
  [[nodiscard]] Array<Vector3> GetPositions() const { return Array<Vector3>(positions_); }

  // The box around the points in world space, grown by the wider end's width; the transform's
  // position when there are no points.
  [[nodiscard]] Bounds bounds() const override;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine
