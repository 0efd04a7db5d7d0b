#pragma once
// The literals of the rolling ball and the scene reset.

#include <string_view>

namespace stock {

inline constexpr std::string_view ResetButtonName = "Reset";
inline constexpr std::string_view BallNoCameraWarning =
    "The rolling ball found no main camera: it moves along the world axes";

}  // namespace stock
