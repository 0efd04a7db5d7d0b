/*
 * Holds constant text fragments for log lines: the three messages end in a space so that a name
 * can follow, and a separate full stop closes the sentence.
 */
#pragma once
// Log texts and names of the particle sources.

#include <string_view>

namespace effects::names {

inline constexpr std::string_view StateWithoutSourceMessage = "Particle state without a mesh or a texture: ";
inline constexpr std::string_view MissingMeshFilterMessage = "No mesh filter found under ";
inline constexpr std::string_view MissingSkinnedRendererMessage = "No skinned mesh renderer found under ";
inline constexpr std::string_view LogMessageEnd = ".";
inline constexpr std::string_view MeshStateNamePrefix = "MeshState";

}  // namespace effects::names
