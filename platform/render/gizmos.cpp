/*
 * Appends each draw call to one process-wide list, which recorded exposes by reference and Clear
 * empties.
 */
#include "platform/render/gizmos.h"

namespace engine {
namespace {
std::vector<GizmoShape>& Shapes() {
  static std::vector<GizmoShape> shapes;
  return shapes;
}
}  // namespace

void Gizmos::DrawWireSphere(const Vector3& center, float radius) {
  // The current color is copied into the shape, so changing it later affects only shapes drawn
  // afterwards.
  Shapes().push_back({GizmoShape::Kind::WireSphere, center, {}, radius, color});
}
void Gizmos::DrawSphere(const Vector3& center, float radius) {
  Shapes().push_back({GizmoShape::Kind::Sphere, center, {}, radius, color});
}
void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
  Shapes().push_back({GizmoShape::Kind::Line, from, to, 0.0f, color});
}
const std::vector<GizmoShape>& Gizmos::recorded() noexcept { return Shapes(); }
void Gizmos::Clear() { Shapes().clear(); }

}  // namespace engine
