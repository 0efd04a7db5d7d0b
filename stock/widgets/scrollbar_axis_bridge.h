#pragma once
// ScrollbarAxisBridge: a scroll bar's value-changed event (wired in the scene to OnValueChanged)
// writes the named axis, mapped from 0..1 to -1..1.

#include <string>

#include "platform/object/component.h"

namespace stock {

class ScrollbarAxisBridge final : public engine::Script {
 public:
  ENGINE_COMPONENT(ScrollbarAxisBridge)

  std::string axisName;

  void OnValueChanged(float value);

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }
};

}  // namespace stock
