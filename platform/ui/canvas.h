#pragma once
// The root of a user-interface tree. Elements of a canvas with a higher sortingOrder are on top of
// those of a lower one; within one order, later in hierarchy order is on top. An element without
// an enclosing Canvas counts as order 0. Every canvas is a screen-space overlay: its elements'
// world x, y are screen pixels.

#include "platform/object/component.h"

namespace engine {

class Canvas final : public Behaviour {
 public:
  ENGINE_COMPONENT(Canvas)

  int sortingOrder = 0;
};

}  // namespace engine
