/*
 * Creates the selected pet's object from a prefab list and keeps a reference to it, which the
 * methods registered by name use later. The training spawner creates one only in training mode, so
 * its collider methods need a Start that got past that test. It derives its index through
 * SavedPrefabIndex, while the other spawner uses the stored selection directly.
 */
#include "tasks/collectibles/pet_spawners.h"

#include "game/common/pet_care_record.h"
#include "game/common/saved_values.h"
#include "game/common/scene_access.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/log.h"

namespace tasks {

using engine::PlayerPrefs;

namespace {
engine::Collider& ColliderOf(const engine::GameObject& object) {
  return game::Require<engine::Collider>(object, "Collider");
}
}  // namespace

// Back on for another training: the last course's dog goes at once (the course's scripts find the
// dog as the parent's first child) and the selected pet's dog comes, at the start.
void TrainingPetSpawner::OnEnable() {
  // The first enabling comes before Start, which creates the dog itself; without this test that
  // dog would be made twice.
  if (!life().started) return;
  // Destroy would wait until the end of the frame and leave the old dog ahead of the new one under
  // the parent. Outside training mode the old dog still goes and none replaces it.
  engine::Object::DestroyImmediate(spawnedPet);
  Start();
}

void TrainingPetSpawner::Start() {
  if (PlayerPrefs::GetInt(game::TrainingModeKey) != 1) return;
  const engine::Prefab& prefab = petPrefabs[game::SavedPrefabIndex(game::SelectedPet(), petPrefabs.Length())];
  spawnedPet = engine::Object::Instantiate(prefab, transform().position(), transform().rotation());
  spawnedPet->name = prefab.name;
  // With true the dog keeps its world place, so it stays at the spawner wherever the parent is.
  spawnedPet->transform().SetParent(&parent->transform(), true);
  engine::Debug::Log(spawnedPet->ToString());
  ColliderOf(*spawnedPet).set_enabled(true);
}

void TrainingPetSpawner::EnableCollider() { ColliderOf(*spawnedPet).set_enabled(true); }

void TrainingPetSpawner::LogAndEnableCollider() {
  engine::Debug::Log(spawnedPet->ToString());
  EnableCollider();
}

// The object goes at the end of the frame, not within this call.
void TrainingPetSpawner::DestroyPet() { engine::Object::Destroy(spawnedPet); }

const engine::MethodTable& TrainingPetSpawner::Table() {
  using S = TrainingPetSpawner;
  static const engine::MethodTable table = engine::MethodTable::Of<S>()
                                               .Add("EnableCollider", &S::EnableCollider)
                                               .Add("LogAndEnableCollider", &S::LogAndEnableCollider)
                                               .Add("DestroyPet", &S::DestroyPet);
  return table;
}

void PrefsIndexedSpawner::Start() {
  // The marker only supplies the place; its collider is off before the copy appears on the same
  // spot.
  ColliderOf(*marker).set_enabled(false);
  const engine::Transform& place = marker->transform();
  spawned = engine::Object::Instantiate(prefabs[PlayerPrefs::GetInt(game::SelectedPetKey)], place.position(),
                                        place.rotation());
}

void PrefsIndexedSpawner::DestroySpawned() { engine::Object::Destroy(spawned); }

const engine::MethodTable& PrefsIndexedSpawner::Table() {
  static const engine::MethodTable table = engine::MethodTable::Of<PrefsIndexedSpawner>().Add(
      "DestroySpawned", &PrefsIndexedSpawner::DestroySpawned);
  return table;
}

}  // namespace tasks
