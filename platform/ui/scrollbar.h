#pragma once
// A scroll bar: `value` 0..1 (the handle's place along the bar) and `size` 0..1 (the handle's
// share of the bar), each clamped when set, NaN giving 0. `onValueChanged` runs with the new value
// each time it changes. Dragging the bar moves the value by the pointer's movement along the
// bar's direction divided by the free length (the bar's screen length times 1 - size).

#include "platform/ui/event_handlers.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Scrollbar final : public Selectable, public IDragHandler {
 public:
  ENGINE_COMPONENT(Scrollbar)

  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  UiEvent<float> onValueChanged;

  [[nodiscard]] float value() const noexcept { return value_; }
  void set_value(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  [[nodiscard]] float size() const noexcept { return size_; }
  void set_size(float value) noexcept;

  void OnDrag(PointerEventData& eventData) override;

 private:
  void Set(float value, bool notify);

  float value_ = 0.0f;
  float size_ = 0.2f;
};

}  // namespace engine
