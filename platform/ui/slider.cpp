/*
 * Every change to the value, a bound or whole-number mode ends in Set, which constrains the
 * candidate, stores it if it differs and then notifies unless told not to.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace engine {

void Slider::set_minValue(float value) {
  minValue_ = value;
  // Refits the present value to the new bound: with a maximum of 5, raising the minimum to 3 moves
  // a value of 2 to 3 and notifies.
  Set(value_, true);
}

void Slider::set_maxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
}

void Slider::set_wholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::set_normalizedValue(float value) { set_value(Mathf::Lerp(minValue_, maxValue_, value)); }

float Slider::Constrain(float value) const {
  // Handled first because NaN equals nothing: kept as the value, it would pass for a change at
  // each Set.
  if (std::isnan(value)) return minValue_;
  float v = Mathf::Clamp(value, minValue_, maxValue_);
  if (wholeNumbers_) v = Mathf::Round(v);
  return v;
}

void Slider::Set(float value, bool notify) {
  const float kept = Constrain(value);
  if (kept == value_) return;
  value_ = kept;
  if (notify) onValueChanged.Invoke(kept);
}

}  // namespace engine
