#pragma once
// Where the game scene's areas stand in the world (units; +z forward, +y up).

#include "platform/math/vector.h"

namespace scenes::game_scene {

using engine::Vector3;

// The middle of the ground the main camera pans over (the touch pan's rectangle, x 177 to 350,
// z 105 to 238.5); every area stands relative to it.
inline constexpr Vector3 kWorldOrigin{263.5f, 0.0f, 171.75f};

// The pets' slot sets stand in a row along x, 6 units apart, slot 4 at the origin.
[[nodiscard]] inline Vector3 SlotPosition(int slot) {
  return kWorldOrigin + Vector3{static_cast<float>(slot - 4) * 6.0f, 0.0f, 0.0f};
}

// The bathing area, the second special area (the tracking task's and the walk's) and the home view's camera
// point. The home view looks at the first slots (0 and 1), where the first pets live, from low enough that
// they stand above the care items bar and can be tapped at once.
inline constexpr Vector3 kBathArea = kWorldOrigin + Vector3{40.0f, 0.0f, 0.0f};
inline constexpr Vector3 kSpecialArea = kWorldOrigin + Vector3{-40.0f, 0.0f, 0.0f};
inline constexpr Vector3 kHomeView = kWorldOrigin + Vector3{-21.0f, 3.5f, -12.0f};
// The training course's roots (course, waypoints, hurdles) and the task camera's viewpoints.
inline constexpr Vector3 kTrainingCourse = kWorldOrigin + Vector3{0.0f, 0.0f, 30.0f};

// The guest pet arrives from behind the camera start toward the row of slots.
inline constexpr Vector3 kGuestSpawn = kWorldOrigin + Vector3{0.0f, 0.0f, -18.0f};
inline constexpr Vector3 kGuestArrival = kWorldOrigin + Vector3{0.0f, 0.0f, -10.0f};
inline constexpr Vector3 kGuestDoor = kWorldOrigin + Vector3{0.0f, 0.0f, -5.0f};
inline constexpr Vector3 kCompanionStart = kWorldOrigin + Vector3{3.0f, 0.0f, -18.0f};
inline constexpr Vector3 kCompanionStop = kWorldOrigin + Vector3{3.0f, 0.0f, -11.0f};
inline constexpr Vector3 kCompanionExit = kWorldOrigin + Vector3{12.0f, 0.0f, -26.0f};

}  // namespace scenes::game_scene
