#pragma once
// Where the game scene's areas stand in the world (units; +z forward, +y up).

#include "platform/math/vector.h"

namespace scenes::game_scene {

// The pets' slot sets stand in a row along x, 6 units apart, slot 4 at the origin.
[[nodiscard]] inline engine::Vector3 SlotPosition(int slot) {
  return {static_cast<float>(slot - 4) * 6.0f, 0.0f, 0.0f};
}

// The bathing area, the second special area and the home view's camera point. The home view
// looks at the first slots (0 and 1), where the first pets live, from low enough that they
// stand above the care items bar and can be tapped at once.
inline constexpr engine::Vector3 kBathArea{40.0f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kSpecialArea{-40.0f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kHomeView{-21.0f, 3.5f, -12.0f};

// The guest pet arrives from behind the camera start toward the row of slots.
inline constexpr engine::Vector3 kGuestSpawn{0.0f, 0.0f, -18.0f};
inline constexpr engine::Vector3 kGuestArrival{0.0f, 0.0f, -10.0f};
inline constexpr engine::Vector3 kGuestDoor{0.0f, 0.0f, -5.0f};
inline constexpr engine::Vector3 kCompanionStart{3.0f, 0.0f, -18.0f};
inline constexpr engine::Vector3 kCompanionStop{3.0f, 0.0f, -11.0f};
inline constexpr engine::Vector3 kCompanionExit{12.0f, 0.0f, -26.0f};

}  // namespace scenes::game_scene
