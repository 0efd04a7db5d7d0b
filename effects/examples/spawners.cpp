/*
 * Creates copies of prefabs, either by a timer or under the mouse pointer. The timed spawner
 * derives its interval in Start, and Update then draws a prefab, a position and a rotation for
 * each copy. The cursor spawner runs two independent cooldowns, one for spawning and one for
 * changing the selection. Both fetch their prefab through one checked lookup.
 */
#include "effects/examples/spawners.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "effects/examples/script_names.h"
#include "effects/examples/script_runtime.h"
#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/math/random.h"
#include "platform/object/transform.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/runtime/exceptions.h"

namespace effects {

using engine::Input;
using engine::KeyCode;
using engine::Random;
using engine::Vector3;

namespace {

// Throws with the index and the count instead of reading outside the list; this covers an empty
// list and a selectedIndex set from outside.
const engine::Prefab& PrefabAt(const std::vector<engine::Prefab>& prefabs, int index) {
  if (index < 0 || index >= script_runtime::Length(prefabs))
    throw engine::IndexOutOfRangeError(
        fmt::format("prefab index {} outside the {} prefabs", index, prefabs.size()));
  return prefabs[static_cast<std::size_t>(index)];
}

}  // namespace

void TimedRandomSpawner::Start() {
  LanguageScript::Start();
  // A duration of 1 and a count of 3 give about 0.333 seconds. The cast keeps the division in
  // floating point.
  interval = duration / static_cast<float>(spawnCount);
}

void TimedRandomSpawner::Update() {
  timer += engine::Time::deltaTime();
  // spawned is still 0 at the first copy, so <= lets a spawnCount of 3 make four copies, at 0, 1,
  // 2 and 3.
  if (!(timer > interval && spawned <= spawnCount)) return;
  // With 4 prefabs a draw of 0.6 gives floor(2.4) = 2. An empty list gives -1, which PrefabAt
  // rejects.
  const int count = script_runtime::Length(prefabs);
  // A draw of exactly 1 would give the count itself: keep the index inside the array.
  pickedIndex =
      std::min(std::floor(Random::value() * static_cast<float>(count)), static_cast<float>(count - 1));
  const Vector3 own = transform().position();
  for (int axis = 0; axis < 3; ++axis)
    spawnPosition[axis] = own[axis] + (Random::value() * positionRange[axis] - positionRange[axis] / 2.0f);
  // With sameRotationForAll the draw happens for the first copy only; later ones reuse the stored
  // spawnRotation.
  if (!sameRotationForAll || !rotationChosen) {
    const engine::Quaternion rotation = transform().rotation();
    const float parts[3] = {rotation.x, rotation.y, rotation.z};
    for (int axis = 0; axis < 3; ++axis)
      spawnRotation[axis] =
          parts[axis] + (Random::value() * 2.0f * rotationRange[axis] - rotationRange[axis]);
    rotationChosen = true;
  }
  const engine::Ref<engine::GameObject> copy =
      Instantiate(PrefabAt(prefabs, static_cast<int>(pickedIndex)), spawnPosition, transform().rotation());
  copy->transform().Rotate(spawnRotation, engine::Space::Self);
  if (!keepUnparented) copy->transform().SetParent(&transform());
  // Subtracting the interval, rather than resetting to zero, keeps the excess time, so a long
  // frame is made up for by one copy in each following frame.
  timer -= interval;
  spawned += 1;
}

void CursorPrefabSpawner::Start() {
  LanguageScript::Start();
  indexLabel->text = script_runtime::Concat(selectedIndex);
}

void CursorPrefabSpawner::Update() {
  const float dt = engine::Time::deltaTime();
  if (spawnCooldown > 0.0f) spawnCooldown -= dt;
  if (keyCooldown > 0.0f) keyCooldown -= dt;

  const engine::Ray ray = engine::Camera::main()->ScreenPointToRay(Input::mousePosition());
  // Without a hit the marker stays where it was and nothing is spawned.
  if (engine::Physics::Raycast(ray, lastHit)) {
    marker->transform().set_position(lastHit.point);
    if (Input::GetMouseButton(0) && spawnCooldown <= 0.0f) {
      Instantiate(PrefabAt(prefabs, selectedIndex), marker->transform().position(),
                  marker->transform().rotation());
      spawnCooldown = kCooldown;
    }
  }
  // Select restarts keyCooldown, so when several of these keys go down in one frame only the first
  // takes effect.
  if (Input::GetKeyDown(NextPrefabKeyName) && keyCooldown <= 0.0f) Select(1);
  if (Input::GetKeyDown(KeyCode::UpArrow) && keyCooldown <= 0.0f) Select(1);
  if (Input::GetKeyDown(KeyCode::DownArrow) && keyCooldown <= 0.0f) Select(-1);
}

void CursorPrefabSpawner::Select(int step) {
  const int count = script_runtime::Length(prefabs);
  if (count == 0) return;  // nothing to choose from
  // The remainder of a negative number is negative in C++, hence the added count: with 5 prefabs,
  // stepping back from 0 gives (-1 + 5) % 5 = 4. The count must not be zero here.
  selectedIndex = ((selectedIndex + step) % count + count) % count;
  indexLabel->text = script_runtime::Concat(selectedIndex);
  keyCooldown = kCooldown;
}

}  // namespace effects
