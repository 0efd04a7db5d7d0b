/*
 * Stores a line's points and computes their world-space box. Point access goes through an index
 * check, so the count must be set before points are written singly.
 */
#include "platform/render/line_renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/object/transform.h"
#include "platform/runtime/exceptions.h"

namespace engine {

void LineRenderer::set_positionCount(int count) {
  if (count < 0) throw ArgumentError(fmt::format("a line cannot have {} points", count));
  positions_.resize(static_cast<std::size_t>(count), Vector3::zero);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  positions_[detail::CheckIndex(index, positions_.size())] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return positions_[detail::CheckIndex(index, positions_.size())];
}

Bounds LineRenderer::bounds() const {
  const auto world = [&](const Vector3& p) { return useWorldSpace ? p : transform().TransformPoint(p); };
  if (positions_.empty()) return Bounds(transform().position(), Vector3::zero);
  // Starts at the first point, since an empty box at the origin would stretch the result to
  // include it.
  Bounds box(world(positions_.front()), Vector3::zero);
  for (const Vector3& p : positions_) box.Encapsulate(world(p));
  // Absolute values keep a negative width from shrinking the box.
  box.Expand(std::max(std::abs(startWidth), std::abs(endWidth)));
  return box;
}

}  // namespace engine
