#pragma once
// The particle meshes: two particle systems of the particle engine on meshes. One sits on the
// vertices of a plain mesh, switched every two seconds between a ring and a square by a mesh
// source list; the other sits on a skinned two-bone tail whose second bone swings, so its
// particles swing with it. Once a second the scene logs the mesh in use and where the tip is.

#include <string_view>

namespace scenes {

inline constexpr std::string_view ParticleMeshSceneName = "ParticleMeshes";

void BuildParticleMeshScene();

}  // namespace scenes
