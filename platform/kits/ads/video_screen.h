#pragma once
// Internal to engine_kits: what a playing video of the video-advertisement service shows on the
// headless screen. The service covers the game with its video from Show to the result; here that
// is a panel on a canvas of its own, on top of every other, with one caption:
//   screen: panel VideoAdScreen opened
//   screen: VideoAdText: "Video advertisement playing"
//   screen: panel VideoAdScreen closed
// It survives scene loads, like the service's own view, and covers the whole screen for taps:
// while it plays, nothing under it takes a tap or a click.

#include <string_view>

namespace engine::ads {

inline constexpr std::string_view VideoScreenName = "VideoAdScreen";
inline constexpr std::string_view VideoScreenText = "Video advertisement playing";

// Shows the video's panel in the current world; nothing without one. At most one is shown.
void OpenVideoScreen();
// Takes it away (at the end of the frame); nothing when none is shown or its world is gone.
void CloseVideoScreen();

}  // namespace engine::ads
