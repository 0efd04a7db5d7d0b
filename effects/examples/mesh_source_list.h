#pragma once
// MeshSourceList: a switcher of mesh sources. At Start it makes one mesh source per entry of
// `sourceObjects`, in order, and gives the system the first; UseMeshSource switches the system to
// another one at any time (from a script or a user-interface event).

#include <memory>
#include <vector>

#include "effects/core/particle_engine_system.h"
#include "effects/sources/mesh_source.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"

namespace effects {

class MeshSourceList final : public engine::Script {
 public:
  ENGINE_COMPONENT(MeshSourceList)

  std::vector<engine::Ref<engine::GameObject>> sourceObjects;
  engine::Ref<ParticleEngineSystem> system;
  std::vector<std::shared_ptr<MeshSourceObject>> meshSources;  // built at Start

  void Start() override;
  // The system's mesh source becomes meshSources[index]; IndexOutOfRangeError outside the list.
  void UseMeshSource(int index);
};

}  // namespace effects
