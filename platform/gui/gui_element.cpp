/*
 * Accepts a hit only while active and enabled, ignoring z.
 */
#include "platform/gui/gui_element.h"

namespace engine {

bool GUIElement::HitTest(const Vector3& screenPosition) const {
  return isActiveAndEnabled() && pixelInset.Contains(Vector2(screenPosition));
}

}  // namespace engine
