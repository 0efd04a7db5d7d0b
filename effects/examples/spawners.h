#pragma once
// Prefab spawners. TimedRandomSpawner makes spawnCount + 1 copies of random prefabs, one every
// duration / spawnCount seconds, scattered around its object; CursorPrefabSpawner keeps a marker
// under the mouse pointer, spawns the selected prefab there while the primary button is held (at
// most ten a second) and steps the selection with keys.

#include <vector>

#include "effects/examples/language_script.h"
#include "platform/gui/gui_text.h"
#include "platform/math/vector.h"
#include "platform/object/game_object.h"
#include "platform/object/prefab.h"
#include "platform/physics/raycast_hit.h"

namespace effects {

class TimedRandomSpawner final : public LanguageScript {
 public:
  ENGINE_COMPONENT(TimedRandomSpawner)

  std::vector<engine::Prefab> prefabs;
  float pickedIndex = 0.0f;
  int spawnCount = 3;
  float duration = 1.0f;
  engine::Vector3 positionRange;
  engine::Vector3 rotationRange{0.0f, 180.0f, 0.0f};
  bool sameRotationForAll = false;
  bool rotationChosen = false;
  bool keepUnparented = true;
  engine::Vector3 spawnPosition;
  engine::Vector3 spawnRotation;
  float timer = 0.0f;
  int spawned = 0;
  float interval = 0.0f;

  void Start() override;
  void Update() override;
};

class CursorPrefabSpawner final : public LanguageScript {
 public:
  ENGINE_COMPONENT(CursorPrefabSpawner)

  static constexpr float kCooldown = 0.1f;  // seconds between two spawns or two selections

  engine::Ref<engine::GameObject> marker;
  engine::RaycastHit lastHit;
  std::vector<engine::Prefab> prefabs;
  float spawnCooldown = 0.0f;
  float keyCooldown = 0.0f;
  int selectedIndex = 0;
  engine::Ref<engine::GUIText> indexLabel;

  void Start() override;
  void Update() override;

 private:
  void Select(int step);
};

}  // namespace effects
