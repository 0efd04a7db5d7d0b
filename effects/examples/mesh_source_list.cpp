/*
 * Builds one mesh source per listed object at start, in the same order, and gives the particle
 * system the one chosen by index.
 */
#include "effects/examples/mesh_source_list.h"

#include <string>

#include "effects/core/particle_engine_api.h"
#include "platform/runtime/exceptions.h"

namespace effects {

void MeshSourceList::Start() {
  meshSources.clear();
  for (const engine::Ref<engine::GameObject>& object : sourceObjects)
    meshSources.push_back(ParticleEngineApi::CreateMeshSourceObject(*object));
  // An empty object list ends here with the index error, as 0 is already out of range.
  UseMeshSource(0);
}

void MeshSourceList::UseMeshSource(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= meshSources.size())
    throw engine::IndexOutOfRangeError("mesh source " + std::to_string(index) + " of " +
                                       std::to_string(meshSources.size()));
  system->meshSource = meshSources[static_cast<std::size_t>(index)];
}

}  // namespace effects
