#pragma once
// The particle meshes: particle systems of the particle engine on meshes. One sits on the
// vertices of a plain mesh, switched every two seconds between a ring and a square by a mesh
// source list; one sits on a skinned two-bone tail whose second bone swings, so its particles
// swing with it; a third, made from mesh states, morphs from the ring to the square to the tail's
// strip by the whole-system blends. Once a second the scene logs the mesh in use, how far the
// morph is from its shape and its first colour, and where the tail's tip is, skinned off the main
// thread.

#include <string_view>

namespace scenes {

inline constexpr std::string_view ParticleMeshSceneName = "ParticleMeshes";

void BuildParticleMeshScene();

}  // namespace scenes
