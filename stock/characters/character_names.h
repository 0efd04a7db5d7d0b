#pragma once
// The animated character's animator parameters and state, and its drivers' texts. JumpName is
// also the hub's jump button (input_names.h): one text for both roles.

#include <string_view>

#include "stock/virtual_input/input_names.h"

namespace stock {

inline constexpr std::string_view ForwardParam = "Forward";
inline constexpr std::string_view TurnParam = "Turn";
inline constexpr std::string_view CrouchBool = "Crouch";
inline constexpr std::string_view OnGroundBool = "OnGround";
inline constexpr std::string_view JumpLegParam = "JumpLeg";
inline constexpr std::string_view GroundedStateName = "Grounded";
inline constexpr std::string_view NoMainCameraWarning =
    "Warning: no main camera found. The character needs a camera tagged MainCamera for camera-relative "
    "controls; it moves relative to the world";

}  // namespace stock
