/*
 * Builds the training course from prefabs under courseParent when the spawner starts, and on a
 * later enable clears the previous copies, kept in spawned, before building again.
 */
#include "tasks/course/training_hurdle_spawner.h"

#include <string>

#include "game/common/pet_care_record.h"
#include "platform/math/random.h"
#include "platform/prefs/player_prefs.h"
#include "tasks/common/task_names.h"

namespace tasks {

void TrainingHurdleSpawner::OnEnable() {
  // The first enable comes before Start, which then builds the course itself; without this return
  // it would be built twice.
  if (!life().started) return;
  ClearCourse();
  Start();
}

void TrainingHurdleSpawner::Start() {
  if (engine::PlayerPrefs::GetInt(game::TrainingModeKey) == 1)
    for (int i = 0; i < kHurdles; ++i) {
      // The upper bound is exclusive, so the kinds are 0, 1 and 2; prefab 3, the finish, is not
      // drawn.
      const int kind = engine::Random::Range(0, kHurdleKinds);
      Place(i, hurdlePrefabs[kind], spawnPoints[i]->transform().position(), std::to_string(i));
    }
  Place(kHurdles, hurdlePrefabs[kFinishPrefab], spawnPoints[kHurdles]->transform().position() + finishOffset,
        std::string(FinishLineName));
}

void TrainingHurdleSpawner::Place(int index, const engine::Prefab& prefab, const engine::Vector3& position,
                                  std::string name) {
  const engine::Ref<engine::GameObject> copy =
      engine::Object::Instantiate(prefab, position, spawnPoints[index]->transform().rotation());
  spawned[index] = copy;
  copy->name = std::move(name);
  // Passing true keeps the world position and rotation taken from the spawn point.
  copy->transform().SetParent(&courseParent->transform(), true);
}

void TrainingHurdleSpawner::ClearCourse() {
  for (const auto& object : spawned) engine::Object::Destroy(object);
}

const engine::MethodTable& TrainingHurdleSpawner::Table() {
  static const engine::MethodTable table = engine::MethodTable::Of<TrainingHurdleSpawner>().Add(
      "ClearCourse", &TrainingHurdleSpawner::ClearCourse);
  return table;
}

}  // namespace tasks
