/*
 * Derives an element's rectangles from its size, its pivot and the placement held by the
 * Transform.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/object/transform.h"

namespace engine {

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::set_anchoredPosition(const Vector2& value) {
  const Vector3 p = transform().localPosition();
  transform().set_localPosition({value.x, value.y, p.z});
}

Rect RectTransform::rect() const {
  // A size of (100, 100) with a centred pivot gives (-50, -50, 100, 100).
  return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

Rect RectTransform::MakeScreenRect() const {
  const Vector3 at = transform().position();
  const Vector3 scale = transform().lossyScale();
  // The absolute scale keeps a mirrored element's size positive: width 100 at scale -2 is 200
  // pixels.
  const Vector2 size{sizeDelta.x * std::fabs(scale.x), sizeDelta.y * std::fabs(scale.y)};
  return {at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
}

}  // namespace engine
