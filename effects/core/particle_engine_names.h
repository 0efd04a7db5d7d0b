#pragma once
// The particle engine's scene-content literals, declared once.

#include <string_view>

namespace effects {

// Resources path of the prefab every new system object is made from.
inline constexpr std::string_view SystemPrefabName = "ParticleEngine/System";
// Resources path of the manager prefab, made when a system finds no manager.
inline constexpr std::string_view ManagerPrefabName = "ParticleEngine/Manager";
// A new system's name is this prefix and the decimal system counter.
inline constexpr std::string_view DefaultSystemNamePrefix = "ParticleSystem";
// The shader of the default material of new systems.
inline constexpr std::string_view DefaultShaderName = "Particles/Alpha Blended";
// The Resources folder of preset systems: exactly 8 characters.
inline constexpr std::string_view PresetFolderPrefix = "Presets/";
static_assert(PresetFolderPrefix.size() == 8);
inline constexpr std::string_view EngineVersionText = "Particle Engine 1.0";
// The name of a state built from a texture.
inline constexpr std::string_view StateTextureName = "TextureState";

}  // namespace effects
