#pragma once
// TouchControlsSwitch: the object holding the on-screen control set. On enable it activates
// every direct child (the controls are always on); on start it makes sure an event system exists,
// creating EventSystemObjectName with one and its input module when the scene has none.

#include "platform/object/component.h"

namespace stock {

class TouchControlsSwitch final : public engine::Script {
 public:
  ENGINE_COMPONENT(TouchControlsSwitch)

  void OnEnable() override { SetControlsActive(true); }
  void Start() override;

  void SetControlsActive(bool active);
  void ApplyPlatform() { SetControlsActive(true); }
};

}  // namespace stock
