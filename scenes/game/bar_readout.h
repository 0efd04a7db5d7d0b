#pragma once
// BarReadout: a bar's fill as the headless screen reads it. A bar shows a value as the fill of its
// image, which a text-only screen cannot show; the readout, a Text beside the bar, says the fill
// in whole percent ("50%") and follows it, so the screen reports the bar whenever it shows or
// changes. It writes in the late pass, after the frame's updates.

#include "platform/object/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace scenes::game_scene {

class BarReadout final : public engine::Script {
 public:
  ENGINE_COMPONENT(BarReadout)

  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Text> readout;

  void LateUpdate() override;
};

}  // namespace scenes::game_scene
