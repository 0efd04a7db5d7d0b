/*
 * Runs onClick for a left click while the button takes input.
 */
#include "platform/ui/button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !TakesInput()) return;
  onClick.Invoke();
}

}  // namespace engine
