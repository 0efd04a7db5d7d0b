#pragma once
// Texts of the pet variant screen.

#include <string_view>

namespace game {

// Carried by every part a rebuild of PetVariantBuilder removes (its prefabs' roots carry it).
inline constexpr std::string_view VariantPartTag = "VariantPart";

}  // namespace game
