/*
 * Forwards user-interface events to the virtual input hub under one input name. A method table
 * pairs each handler's name with its member function, and Methods hands that table out. The
 * component keeps no pressed state, so pairing a press with its release is up to the wiring.
 */
#include "stock/widgets/input_button_events.h"

#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {

void InputButtonEvents::OnPressed() { VirtualInputHub::PressButton(inputName); }
void InputButtonEvents::OnReleased() { VirtualInputHub::ReleaseButton(inputName); }
void InputButtonEvents::OnAxisPositive() { VirtualInputHub::SetAxisToPositive(inputName); }
void InputButtonEvents::OnAxisNeutral() { VirtualInputHub::SetAxisToZero(inputName); }
void InputButtonEvents::OnAxisNegative() { VirtualInputHub::SetAxisToNegative(inputName); }

const engine::MethodTable& InputButtonEvents::Table() {
  // Built once, on the first call, and shared by all instances. The strings are the registered
  // names, so they must keep matching the ones the scenes use.
  static const engine::MethodTable table = engine::MethodTable::Of<InputButtonEvents>()
                                               .Add("OnPressed", &InputButtonEvents::OnPressed)
                                               .Add("OnReleased", &InputButtonEvents::OnReleased)
                                               .Add("OnAxisPositive", &InputButtonEvents::OnAxisPositive)
                                               .Add("OnAxisNeutral", &InputButtonEvents::OnAxisNeutral)
                                               .Add("OnAxisNegative", &InputButtonEvents::OnAxisNegative);
  return table;
}

}  // namespace stock
