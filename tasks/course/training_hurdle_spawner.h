#pragma once
// TrainingHurdleSpawner: lays out the training course when it starts. In training mode, ten hurdles
// of a kind drawn at random (prefabs 0 to 2) at spawn points 0 to 9, named "0" to "9"; in every
// mode, the finish line (prefab 3) at spawn point 10 plus finishOffset, named FinishLineName. All
// go under courseParent, in that order (the course trigger addresses hurdle n as child n). A
// training run again in the same scene brings the spawner back on: the last course goes and a new
// one is laid out.

#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/object/prefab.h"
#include "platform/runtime/checked.h"

namespace tasks {

class TrainingHurdleSpawner : public engine::Script {
 public:
  ENGINE_COMPONENT(TrainingHurdleSpawner)

  static constexpr int kHurdles = 10;
  static constexpr int kHurdleKinds = 3;
  static constexpr int kFinishPrefab = 3;

  engine::Array<engine::Prefab> hurdlePrefabs;
  engine::Array<engine::Ref<engine::GameObject>> spawnPoints;  // 0..9 hurdles, 10 the finish
  engine::Array<engine::Ref<engine::GameObject>> spawned =
      engine::Array<engine::Ref<engine::GameObject>>(kHurdles + 1);
  engine::Ref<engine::GameObject> courseParent;
  engine::Vector3 finishOffset{2, 0, 2};

  void OnEnable() override;
  void Start() override;
  void ClearCourse();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }

 private:
  void Place(int index, const engine::Prefab& prefab, const engine::Vector3& position, std::string name);
};

}  // namespace tasks
