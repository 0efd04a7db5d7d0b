/*
 * Shows one material of a list at a time on the object's own renderer; Start must run before Next
 * because it fetches that renderer, and the list needs at least one entry.
 */
#include "tasks/presentation/material_cycler.h"

#include "platform/object/game_object.h"
#include "platform/runtime/log.h"
#include "tasks/presentation/cyclic_index.h"
#include "tasks/presentation/presentation_names.h"

namespace tasks {

void MaterialCycler::Start() {
  targetRenderer = GetComponent<engine::Renderer>();
  targetRenderer->set_enabled(true);
  targetRenderer->set_sharedMaterial(materials[0]);
}

void MaterialCycler::Next() {
  engine::Debug::Log(MaterialCycleMessage);
  materialIndex = NextCyclic(materialIndex, materials.Count());
  targetRenderer->set_sharedMaterial(materials[materialIndex]);
}

}  // namespace tasks
