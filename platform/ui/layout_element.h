#pragma once
// Size wishes of one child of a layout group (pixels; a negative value means "not set"). While
// enabled: the group gives the child height max(preferredHeight, minHeight) of those set, or its
// own height when neither is; ignoreLayout leaves the child out of the layout altogether.

#include "platform/object/component.h"

namespace engine {

class LayoutElement final : public Behaviour {
 public:
  ENGINE_COMPONENT(LayoutElement)

  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
};

}  // namespace engine
