/*
 * Passes a scroll bar's value on to the hub as an axis value.
 */
#include "stock/widgets/scrollbar_axis_bridge.h"

#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {

void ScrollbarAxisBridge::OnValueChanged(float value) {
  // 0 gives -1, 0.5 gives 0 and 1 gives 1; nothing is clamped here.
  VirtualInputHub::SetAxisValue(axisName, value * 2.0f - 1.0f);
}

const engine::MethodTable& ScrollbarAxisBridge::Table() {
  static const engine::MethodTable table = engine::MethodTable::Of<ScrollbarAxisBridge>().Add(
      "OnValueChanged", &ScrollbarAxisBridge::OnValueChanged);
  return table;
}

}  // namespace stock
