#pragma once
// ScrollListRow: the component of a scroll list popup's row prefab: the key text, the label text
// and the button the player taps.

#include "platform/object/component.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace game {

class ScrollListRow : public engine::Script {
 public:
  ENGINE_COMPONENT(ScrollListRow)

  engine::Ref<engine::Text> keyText;
  engine::Ref<engine::Text> labelText;
  engine::Ref<engine::Button> button;
};

}  // namespace game
