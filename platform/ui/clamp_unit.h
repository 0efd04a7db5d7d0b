#pragma once
// Internal: the clamp of fill amounts, alphas and scroll values.

namespace engine::detail {

// [0, 1]; NaN gives 0.
[[nodiscard]] constexpr float ClampUnit(float value) noexcept {
  if (!(value > 0.0f)) return 0.0f;
  return value < 1.0f ? value : 1.0f;
}

}  // namespace engine::detail
