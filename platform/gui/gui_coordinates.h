#pragma once
// Screen pixels (origin bottom-left, y up: touches, the mouse) and GUI pixels (origin top-left,
// y down: every GUI rectangle) differ by a flip about the screen's height (Screen::height()).
// These are the conversions before GUI::matrix; the matrix maps GUI coordinates further.

#include "platform/math/geometry.h"
#include "platform/math/vector.h"

namespace engine {

// (x, Screen::height() - y), both ways.
[[nodiscard]] Vector2 GuiPointFromScreen(const Vector2& screenPoint);
[[nodiscard]] Vector2 ScreenPointFromGui(const Vector2& guiPoint);
// Keeps x, width and height; y becomes Screen::height() - y - height, both ways.
[[nodiscard]] Rect ScreenRectFromGui(const Rect& guiRect);
[[nodiscard]] Rect GuiRectFromScreen(const Rect& screenRect);

}  // namespace engine
