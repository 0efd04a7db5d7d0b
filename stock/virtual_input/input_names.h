#pragma once
// The names the stock scripts read and write through the virtual input hub, and the hub's own
// texts. The axis and button names are also names of the engine's input table, so the hardware
// backend reads the same inputs under them.

#include <string_view>

namespace stock {

// ---- Axes and buttons ----
inline constexpr std::string_view HorizontalAxisName = "Horizontal";
inline constexpr std::string_view VerticalAxisName = "Vertical";
inline constexpr std::string_view JumpName = "Jump";
inline constexpr std::string_view MouseXAxisName = "Mouse X";
inline constexpr std::string_view MouseYAxisName = "Mouse Y";

// ---- The hub's messages ----
inline constexpr std::string_view DuplicateAxisMessageStart = "There is already a virtual axis named ";
inline constexpr std::string_view DuplicateButtonMessageStart = "There is already a virtual button named ";
inline constexpr std::string_view DuplicateNameMessageEnd = " registered.";
inline constexpr std::string_view HardwareInputSetterMessage =
    "The hardware input backend takes no values from scripts; select the touch backend to set inputs";
inline constexpr std::string_view AxisNameParameter = "name";

}  // namespace stock
