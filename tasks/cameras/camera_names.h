#pragma once
// Scene-content names the camera scripts look up, declared once.

#include <string_view>

namespace tasks {

// The object whose child 0 is the dog of the current task.
inline constexpr std::string_view PetHolderName = "PetHolder";

// Input axes of the mouse (movement since the last frame, and the scroll wheel).
inline constexpr std::string_view MouseXAxisName = "Mouse X";
inline constexpr std::string_view MouseYAxisName = "Mouse Y";
inline constexpr std::string_view MouseWheelAxisName = "Mouse ScrollWheel";

}  // namespace tasks
