#pragma once
// Marker components: no fields, no behaviour. Scenes put them on objects to mark them.

#include "platform/object/component.h"

namespace game {

class EmptyBehaviourA : public engine::Script {
 public:
  ENGINE_COMPONENT(EmptyBehaviourA)
};

class EmptyBehaviourB : public engine::Script {
 public:
  ENGINE_COMPONENT(EmptyBehaviourB)
};

}  // namespace game
