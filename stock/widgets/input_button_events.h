#pragma once
// InputButtonEvents: five handlers that the scene wires to user-interface events, each passing
// one hub call on for `inputName`. The component does nothing by itself.

#include <string>

#include "platform/object/component.h"

namespace stock {

class InputButtonEvents final : public engine::Script {
 public:
  ENGINE_COMPONENT(InputButtonEvents)

  std::string inputName;

  void OnPressed();       // PressButton
  void OnReleased();      // ReleaseButton
  void OnAxisPositive();  // SetAxisToPositive
  void OnAxisNeutral();   // SetAxisToZero
  void OnAxisNegative();  // SetAxisToNegative

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }
};

}  // namespace stock
