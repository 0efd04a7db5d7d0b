#pragma once
// The demonstration scenes of the stock utility scripts, listed after the stock characters. Each
// runs on its own with `petcare run --scene NAME`:
//   RouteTrackerDemo  two cars lap a square route, each steering at its progress tracker's target
//                     (one smooth, one waypoint to waypoint); the NextCar button switches which
//                     car drives, and the laps are logged
//   WaterDemo         a reflective water surface seen by two cameras, with boxes above it that the
//                     mouse drags; the hidden views are logged as they are made
//   RollingBallDemo   a ball on a course, rolled and hopped by on-screen buttons that feed the
//                     virtual input hub; the Reset button reloads the course

#include <span>
#include <string_view>

#include "scenes/scene_entry.h"

namespace scenes {

inline constexpr std::string_view RouteTrackerDemoSceneName = "RouteTrackerDemo";
inline constexpr std::string_view WaterDemoSceneName = "WaterDemo";
inline constexpr std::string_view RollingBallDemoSceneName = "RollingBallDemo";

void BuildRouteTrackerDemoScene();
void BuildWaterDemoScene();
void BuildRollingBallDemoScene();

// The stock utility demonstrations' lines of the program's scene table (scenes.h), in build order.
[[nodiscard]] std::span<const SceneEntry> StockUtilitySceneTable();

}  // namespace scenes
