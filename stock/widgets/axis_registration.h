#pragma once
// How the widgets take their axes: an axis already registered under the name (by another widget,
// or by a reader whose poll registered it) is shared; otherwise a new one is registered. A widget
// that made its own axis beside a registered one would write where no reader looks.

#include <string_view>

#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {

// Which of the two stick axes a widget writes.
enum class AxisChoice : int { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

[[nodiscard]] constexpr bool UsesHorizontal(AxisChoice c) noexcept {
  return c == AxisChoice::Both || c == AxisChoice::OnlyHorizontal;
}
[[nodiscard]] constexpr bool UsesVertical(AxisChoice c) noexcept {
  return c == AxisChoice::Both || c == AxisChoice::OnlyVertical;
}

// The registered axis of that name, registered first when there is none.
[[nodiscard]] NamedAxisPtr AdoptOrRegisterAxis(std::string_view name);

}  // namespace stock
