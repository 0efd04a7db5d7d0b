#pragma once
// Gizmos: the editor's scene-view drawing. Headless there is no scene view: each call is
// recorded (main thread), and tests and reports read what was drawn since the last Clear.

#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace engine {

struct GizmoShape {
  enum class Kind { WireSphere, Sphere, Line } kind = Kind::WireSphere;
  Vector3 center;  // a line: its start
  Vector3 end;     // a line only
  float radius = 0.0f;
  Color color = Color::white;
};

class Gizmos {
 public:
  Gizmos() = delete;

  static inline Color color = Color::white;

  static void DrawWireSphere(const Vector3& center, float radius);
  static void DrawSphere(const Vector3& center, float radius);
  static void DrawLine(const Vector3& from, const Vector3& to);

  // What was drawn since the last Clear, in drawing order.
  [[nodiscard]] static const std::vector<GizmoShape>& recorded() noexcept;
  static void Clear();
};

}  // namespace engine
