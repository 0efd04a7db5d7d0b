#pragma once
// Names the on-screen widgets use besides the hub's input names (input_names.h).

#include <string_view>

namespace stock {

// The object made when a control set starts in a scene without an event system.
inline constexpr std::string_view EventSystemObjectName = "EventSystem";

}  // namespace stock
