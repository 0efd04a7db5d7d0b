#pragma once
// GUIElement: a legacy screen element, a rectangle of screen pixels (origin bottom-left, y up)
// that answers hit tests, as the old screen-space textures and labels did. Headless: it draws
// nothing; scenes place it with `pixelInset`.

#include "platform/math/geometry.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"

namespace engine {

class GUIElement : public Behaviour {
 public:
  ENGINE_COMPONENT(GUIElement)

  Rect pixelInset{};  // screen pixels

  // Whether the screen point lies inside the element (half-open, as Rect::Contains); never while
  // the element is disabled or its object inactive.
  [[nodiscard]] bool HitTest(const Vector3& screenPosition) const;
};

}  // namespace engine
