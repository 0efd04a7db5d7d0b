/*
 * Turns joystick events into cross-fades between the dog's animation states. OnEnable subscribes
 * the two handlers; a move picks a region from the stick's y, the armed flags let a region start
 * its state once, and the end of the move fades to idle. State names are dogName, read in Start,
 * plus a suffix.
 */
#include "tasks/walk/pet_joystick_animator.h"

#include "game/common/scene_access.h"
#include "input/virtual_controls/control_messages.h"
#include "input/virtual_controls/virtual_joystick.h"
#include "tasks/collectibles/empty_task_behaviours.h"
#include "tasks/common/task_names.h"

namespace tasks {

using input::VirtualJoystick;

namespace {
constexpr float kRunFrom = 0.7f;  // stick y
constexpr float kRunSpeed = 5.0f;
constexpr float kWalkSpeed = 2.0f;
constexpr float kFadeSeconds = 0.1f;
}  // namespace

void PetJoystickAnimator::Start() { dogName = game::AnimatorOf(gameObject()).gameObject().name; }

void PetJoystickAnimator::OnEnable() {
  // Shared by all instances, so enabling one clears it for the others too.
  stickActive = false;
  VirtualJoystick::StickMoved.Add({this, &PetJoystickAnimator::OnStickMoved});
  VirtualJoystick::StickMoveEnded.Add({this, &PetJoystickAnimator::OnStickMoveEnded});
}

void PetJoystickAnimator::OnDisable() { Unsubscribe(); }
void PetJoystickAnimator::OnDestroy() { Unsubscribe(); }

void PetJoystickAnimator::Unsubscribe() {
  VirtualJoystick::StickMoved.Remove({this, &PetJoystickAnimator::OnStickMoved});
  VirtualJoystick::StickMoveEnded.Remove({this, &PetJoystickAnimator::OnStickMoveEnded});
}

void PetJoystickAnimator::Update() { game::Require<TaskFlag>(*target, "TaskFlag").raised = true; }

void PetJoystickAnimator::Take(bool& guard) {
  // All are armed first because `guard` refers to one of these four; the other order would arm it
  // again.
  walkArmed = runArmed = spareArmed = backArmed = true;
  guard = false;
}

void PetJoystickAnimator::Play(std::string_view suffix, float speed) {
  engine::Animator& animator = game::AnimatorOf(gameObject());
  animator.SetFloat(SpeedParam, speed);
  animator.CrossFade(dogName + std::string(suffix), kFadeSeconds);
}

void PetJoystickAnimator::OnStickMoved(const input::StickEventInfo& info) {
  // Set before the name check, so a move of another joystick counts too.
  stickActive = true;
  if (info.joystickName != input::MoveJoystickName) return;
  const float y = info.joystickAxis.y;
  const bool named = gameObject().name == dogName;
  // With y going 0.3, 0.8, 0.9, 0.3 the dog walks, runs, keeps running without a new fade, then
  // walks again.
  if (y >= kRunFrom) {
    if (!runArmed || !named) return;
    Take(runArmed);
    Play(RunStateSuffix, kRunSpeed);
  } else if (y < 0.0f) {
    if (!backArmed || !named) return;
    Take(backArmed);
    Play(BackStateSuffix, 0.0f);
  } else {
    if (!walkArmed || !named) return;
    Take(walkArmed);
    Play(MoveStateSuffix, kWalkSpeed);
  }
}

void PetJoystickAnimator::OnStickMoveEnded(const input::StickEventInfo& info) {
  stickActive = false;
  if (info.joystickName != input::MoveJoystickName || gameObject().name != dogName) return;
  Play(IdleStateSuffix, 0.0f);
  walkArmed = runArmed = spareArmed = backArmed = true;
}

}  // namespace tasks
