#pragma once
// A slider's value, kept within [minValue, maxValue] (and rounded half to even with wholeNumbers)
// whenever it or a bound is set; NaN gives minValue. `onValueChanged` runs with the new value
// each time the kept value changes, also when a bound moves it. Headless it is set by code only.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Slider final : public Selectable {
 public:
  ENGINE_COMPONENT(Slider)

  UiEvent<float> onValueChanged;

  [[nodiscard]] float value() const noexcept { return value_; }
  void set_value(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }

  [[nodiscard]] float minValue() const noexcept { return minValue_; }
  void set_minValue(float value);
  [[nodiscard]] float maxValue() const noexcept { return maxValue_; }
  void set_maxValue(float value);
  [[nodiscard]] bool wholeNumbers() const noexcept { return wholeNumbers_; }
  void set_wholeNumbers(bool value);

  // The value's place between the bounds, 0..1 (0 when the bounds are equal).
  [[nodiscard]] float normalizedValue() const;
  void set_normalizedValue(float value);

 private:
  [[nodiscard]] float Constrain(float value) const;
  void Set(float value, bool notify);

  float value_ = 0.0f;
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
};

}  // namespace engine
