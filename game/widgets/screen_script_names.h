#pragma once
// Texts of the small screen scripts (door, snap selector, texture scroller).

#include <string_view>

#include "platform/render/material.h"

namespace game {

// ProximityDoor: the hint shown while the opener stands inside, the tag of the collider that may
// open a door, and the end of the error line of a door without its leaf (after the component's
// "name (ProximityDoor)").
inline constexpr std::string_view DoorHintText = "Press F to open or close the door";
inline constexpr std::string_view DoorOpenerTag = "DoorOpener";
inline constexpr std::string_view DoorMissingMessage = ": no door leaf is set, so the door stays still";

// SnapScrollSelector: the object whose image shows the selector's container sprite.
inline constexpr std::string_view SnapContainerObjectName = "SnapContainer";

// TextureOffsetScroller: the material's main texture.
inline constexpr std::string_view MainTexturePropertyName = engine::kMainTextureProperty;

}  // namespace game
