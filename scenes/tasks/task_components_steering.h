#pragma once
// The task components scene's steered dog, at the bottom left of the view: the move joystick
// (its zone centred on screen pixel kSteeringStickPoint) moves the dog over the floor, and the
// dog's states follow the stick (run pushed up, walk part way, back pulled down, idle let go).
// A shadow keeps the distance it first had from the dog. While the stick moves, the dog shows its
// running figure; let go, a resting figure takes the running figure's place and pose. A gate on
// the dog's way logs the player-tagged dog's entry ("False"). The log reports each change.

#include <string_view>

#include "platform/math/vector.h"

namespace scenes {

inline constexpr std::string_view SteeredDogName = "JoystickDog";
inline constexpr std::string_view RestingDogName = "RestingDog";
inline constexpr std::string_view DogShadowName = "DogShadow";
inline constexpr std::string_view DogGateName = "Gate";

// The centre of the move joystick's zone (pixels, origin bottom left); the zone's radius is 100.
inline constexpr engine::Vector2 kSteeringStickPoint{130.0f, 130.0f};

void BuildSteeredDog();

}  // namespace scenes
