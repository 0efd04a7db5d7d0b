#pragma once
// SnapSelectorReporter: logs what the snap selector does, since the screen shows neither its
// scroll bar nor its items' scale. Once, the sprite its container shows
// ("SnapContainer shows SPRITE"); then in the first frame and every half second, when it changed:
//   SnapSelector: value V, ITEM centred at scale S
// V the scroll bar's value and S the centred item's scale, two decimals ("no item centred"
// when the value lies in no item's window). Create it after the selector.

#include <string>

#include "game/widgets/snap_scroll_selector.h"
#include "platform/object/component.h"

namespace scenes {

class SnapSelectorReporter final : public engine::Script {
 public:
  ENGINE_COMPONENT(SnapSelectorReporter)

  static constexpr float kPeriod = 0.5f;  // seconds

  engine::Ref<game::SnapScrollSelector> selector;

  void Start() override;
  void LateUpdate() override;

 private:
  float elapsed_ = 0.0f;
  bool reported_ = false;
  std::string logged_;
};

}  // namespace scenes
