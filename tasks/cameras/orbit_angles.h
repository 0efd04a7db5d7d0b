#pragma once
// What the orbit cameras share: which angles a drag changes, and the angle clamp.

#include <cstdint>

namespace tasks {

// Any value other than Both and HorizontalOnly acts as VerticalOnly.
enum class OrbitAxes : std::int32_t { Both = 0, HorizontalOnly = 1, VerticalOnly = 2 };

// An angle below -360 has 360 added once, one above 360 has 360 subtracted once; the result is
// clamped to [minimum, maximum] (degrees).
[[nodiscard]] float ClampOrbitAngle(float angle, float minimum, float maximum);

}  // namespace tasks
