/*
 * Flips y between screen and GUI pixels, reading the screen height on every call.
 */
#include "platform/gui/gui_coordinates.h"

#include "platform/input/screen.h"

namespace engine {
namespace {

float ScreenHeight() { return static_cast<float>(Screen::height()); }

}  // namespace

Vector2 GuiPointFromScreen(const Vector2& screenPoint) {
  return {screenPoint.x, ScreenHeight() - screenPoint.y};
}

Vector2 ScreenPointFromGui(const Vector2& guiPoint) { return {guiPoint.x, ScreenHeight() - guiPoint.y}; }

Rect ScreenRectFromGui(const Rect& guiRect) {
  // The height is subtracted too, because the origin moves to the opposite edge: on a 1080 screen,
  // y 100 with height 50 becomes 930, and back.
  return {guiRect.x, ScreenHeight() - guiRect.y - guiRect.height, guiRect.width, guiRect.height};
}

Rect GuiRectFromScreen(const Rect& screenRect) { return ScreenRectFromGui(screenRect); }

}  // namespace engine
