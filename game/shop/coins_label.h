#pragma once
// CoinsLabel: every frame, the Text on its own object shows the stored coin count (CoinsKey;
// 0 when missing).

#include "platform/object/component.h"

namespace game {

class CoinsLabel : public engine::Script {
 public:
  ENGINE_COMPONENT(CoinsLabel)

  void Update() override;
};

}  // namespace game
