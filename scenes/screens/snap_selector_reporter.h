#pragma once
// What the snap selector does, as log lines, since the screen shows neither its scroll bar nor its
// items' scale. Once, the sprite its container shows ("SnapContainer shows SPRITE"); then a
// StateReporter's watch, in the first frame and every half second, when it changed:
//   SnapSelector: value V, ITEM centred at scale S
// V the scroll bar's value and S the centred item's scale, two decimals ("no item centred"
// when the value lies in no item's window).

#include "game/widgets/snap_scroll_selector.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"

namespace scenes {

// Adds the reports above to `object`; build it after the selector.
void ReportSnapSelector(engine::GameObject& object, game::SnapScrollSelector& selector);

// Logs the container's sprite when it starts, once the selector has set it.
class SnapContainerReporter final : public engine::Script {
 public:
  ENGINE_COMPONENT(SnapContainerReporter)

  void Start() override;
};

}  // namespace scenes
