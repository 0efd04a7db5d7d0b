#pragma once
// Scene-content names of the small scene behaviours, declared once.

#include <string_view>

namespace tasks {

// The object ObjectSpawner creates to carry a scene's event system.
inline constexpr std::string_view EventSystemObjectName = "EventSystem";

}  // namespace tasks
