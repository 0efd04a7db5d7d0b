/*
 * Keeps the screen's size and sleep setting in one static state object that the methods of Screen
 * share, while dpi and refresh rate are constants.
 */
#include "platform/input/screen.h"

#include <fmt/format.h>

#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  int sleepTimeout = SleepTimeout::SystemSetting;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

void Screen::SetResolution(int width, int height) {
  // Both sides are checked before either is stored, so a refused size such as 800 x 0 leaves the
  // previous one whole.
  if (width <= 0 || height <= 0)
    throw ArgumentError(fmt::format("screen resolution {} x {} is not positive", width, height));
  State().width = width;
  State().height = height;
}

int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::set_sleepTimeout(int value) { State().sleepTimeout = value; }

float Screen::dpi() { return kDpi; }

Resolution Screen::currentResolution() { return Resolution{State().width, State().height, kRefreshRate}; }

void Screen::ResetForTests() { State() = ScreenState{}; }

}  // namespace engine
