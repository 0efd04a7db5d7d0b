#pragma once
// The base of the controls a pointer operates (Button, Slider, Scrollbar). A control takes input
// only while IsInteractable(): its own `interactable` flag, and no enabled CanvasGroup on it or
// above it with `interactable` false. Inactive objects and disabled controls take nothing.

#include "platform/object/component.h"
#include "platform/ui/graphic.h"

namespace engine {

class Selectable : public Behaviour {
 public:
  ENGINE_COMPONENT(Selectable)

  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic the control tints; stored only

  [[nodiscard]] bool IsInteractable() const;
  // Enabled on an active object, and interactable.
  [[nodiscard]] bool TakesInput() const { return isActiveAndEnabled() && IsInteractable(); }
};

}  // namespace engine
