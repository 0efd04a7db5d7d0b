/*
 * Small scene scripts that change their own or another object: one adds up frame time in Update,
 * while the others run the base Start first and then act.
 */
#include "effects/examples/activation_scripts.h"

#include "effects/examples/script_names.h"
#include "platform/input/screen.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"

namespace effects {

void DelayedActivator::Update() {
  elapsed += engine::Time::deltaTime();
  // The comparison is strict: with the default delay of 2 s, a sum of exactly 2.0 still waits for
  // the next frame.
  if (elapsed <= delay) return;
  target->SetActiveRecursively(true);
}

void TimedDestroyer::Start() {
  LanguageScript::Start();
  Destroy(gameObject(), lifetime);
}

const engine::MethodTable& ScreenEdgePlacer::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<ScreenEdgePlacer>().Add("Place", &ScreenEdgePlacer::Place);
  return table;
}

void ScreenEdgePlacer::Start() {
  LanguageScript::Start();
  Place();
}

void ScreenEdgePlacer::Place() {
  const engine::Ref<engine::GameObject> player = engine::GameObject::FindWithTag(PlayerTag);
  viewCamera = player->GetComponent<engine::Camera>();
  // The camera is looked up before this test, so viewCamera is refreshed even when side leaves the
  // object unmoved.
  if (side != 1 && side != 2) return;
  const float x = side == 1 ? 0.0f : static_cast<float>(engine::Screen::width());
  transform().set_position(viewCamera->ScreenToWorldPoint({x, 0.0f, 8.0f}));
}

}  // namespace effects
