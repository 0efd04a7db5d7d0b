#pragma once
// The headless screen: since there is no window, what a player would see change on the screen
// is written as text lines (screen_view.h), once per change, never per frame.
//
// InstallScreenDisplay adds the "display" end-of-frame service: after each frame's drawing and
// GUI passes it captures the screen, writes a line for each change since the last frame, and
// keeps the capture for the next. The first frame reports everything on screen. The world's
// labelled objects and 3-D text labels follow (world_changes.h), then the colours the interface's
// cross-fades turn to (ui_colour_changes.h).

#include <functional>
#include <string_view>

#include "platform/display/screen_view.h"

namespace engine {

class Engine;

using ScreenWriter = std::function<void(std::string_view line)>;

// Idempotent per engine (the service is named). `write` gets each line without a newline.
void InstallScreenDisplay(Engine& engine, ScreenWriter write);

}  // namespace engine
