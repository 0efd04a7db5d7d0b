#pragma once
// Texts and timings of the scroll list popup.

#include <string_view>

namespace game {

// Run by timed invocation after the layout.
inline constexpr std::string_view ResetScrollMethodName = "ResetScroll";
// Seconds the list stays still after the layout, and a tapped popup stays before it goes.
inline constexpr float kScrollListSettleSeconds = 0.1f;

}  // namespace game
