#pragma once
// The selected dog's copies for the task scenes.
//   TrainingPetSpawner  in training mode, the dog's model (PetCounterKeyPrefix of the selected
//                       slot indexes petPrefabs) under `parent`, named exactly as the prefab (its
//                       animator states start with that name), its collider on; when it comes
//                       back on, the dog it made before is replaced.
//   PrefsIndexedSpawner the selected slot's variant (prefabs[SelectedPetKey]) at the marker's
//                       place, the marker's collider off.
// A stored index outside the prefab list ends the message with nothing created.

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/object/prefab.h"
#include "platform/runtime/checked.h"

namespace tasks {

class TrainingPetSpawner : public engine::Script {
 public:
  ENGINE_COMPONENT(TrainingPetSpawner)

  engine::Array<engine::Prefab> petPrefabs;
  engine::Ref<engine::GameObject> spawnedPet;
  engine::Ref<engine::GameObject> parent;

  void OnEnable() override;
  void Start() override;
  void EnableCollider();
  void LogAndEnableCollider();
  void DestroyPet();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }
};

class PrefsIndexedSpawner : public engine::Script {
 public:
  ENGINE_COMPONENT(PrefsIndexedSpawner)

  engine::Array<engine::Prefab> prefabs;
  engine::Ref<engine::GameObject> marker;
  engine::Ref<engine::GameObject> spawned;

  void Start() override;
  void DestroySpawned();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }
};

}  // namespace tasks
