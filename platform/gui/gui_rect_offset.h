#pragma once
// Insets of a rectangle's four edges in pixels (a GUI style's padding). A GUI type of its own so
// this module does not depend on the user-interface toolkit's RectOffset.

namespace engine {

struct GuiRectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  // left + right, top + bottom.
  [[nodiscard]] constexpr int horizontal() const { return left + right; }
  [[nodiscard]] constexpr int vertical() const { return top + bottom; }

  friend constexpr bool operator==(const GuiRectOffset&, const GuiRectOffset&) = default;
};

}  // namespace engine
