#pragma once
// Texts of the first-person helpers and walkers.

#include <string_view>

namespace stock {

inline constexpr std::string_view FovPulseMissingCameraMessage =
    "The field-of-view pulse has no camera to change";
inline constexpr std::string_view FovPulseMissingCurveMessage =
    "The field-of-view pulse has no curve; set its increase curve in the scene";

}  // namespace stock
