#include "tasks/small/task_scene_behaviours.h"

#include <string>

#include "game/common/scene_access.h"
#include "game/menu/menu_names.h"
#include "input/stroke_player/stroke_gesture_player.h"
#include "platform/math/color.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "tasks/common/task_names.h"
#include "tasks/walk/pet_joystick_animator.h"

namespace tasks {

// --- ObjectFinderTeleport

void ObjectFinderTeleport::Start() {
  // The reference is kept for good, so Update can show the object again after hiding it. The scene
  // must contain it, as the next line uses it at once.
  found = engine::GameObject::Find(SwapTargetName);
  engine::Debug::Log(found->name);
}

void ObjectFinderTeleport::Update() {
  if (PetJoystickAnimator::stickActive) {
    found->SetActive(true);
    idleProxy->SetActive(false);
    return;
  }
  // With the stick at rest, this object and then the proxy take the found object's pose before the
  // swap, so the proxy appears exactly where the other vanished.
  engine::Transform& self = transform();
  const engine::Transform& free = found->transform();
  self.set_position(free.position());
  self.set_rotation(free.rotation());
  engine::Transform& proxy = idleProxy->transform();
  proxy.set_position(self.position());
  proxy.set_rotation(self.rotation());
  found->SetActive(false);
  idleProxy->SetActive(true);
}

// --- MaterialColorTimer

void MaterialColorTimer::Start() {
  // Without a gesture player object the setup stops with a logged error instead of using an empty
  // reference.
  if (!gesturePlayerObject) {
    engine::Debug::LogError(MissingGestureTargetText);
    return;
  }
  auto& player = game::Require<input::StrokeGesturePlayer>(*gesturePlayerObject, "StrokeGesturePlayer");
  player.set_TemplateTexture(templateTexture);
  player.set_MatchThreshold(kMatchThreshold);
}

namespace {
void Colour(const engine::GameObject& object, const engine::Color& colour) {
  game::Require<engine::Renderer>(object, "Renderer").material()->set_color(colour);
}
}  // namespace

void MaterialColorTimer::ShowMatch() { Colour(gameObject(), engine::Color{0, 1, 0, 1}); }
void MaterialColorTimer::ShowNoMatch() { Colour(gameObject(), engine::Color{1, 0, 0, 1}); }

const engine::MethodTable& MaterialColorTimer::Table() {
  using M = MaterialColorTimer;
  // Ties the gesture player's two message names to the handlers: a match turns the object green, a
  // failure red.
  static const engine::MethodTable table =
      engine::MethodTable::Of<M>()
          .Add(std::string(input::GestureMatchedMessage), &M::ShowMatch)
          .Add(std::string(input::GestureFailedMessage), &M::ShowNoMatch);
  return table;
}

// --- TagFlagTrigger

void TagFlagTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag == game::PlayerTag) engine::Debug::Log(engine::ToText(false));
}

}  // namespace tasks
