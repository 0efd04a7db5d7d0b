/*
 * Prepares a dog for a course and plays the clip for the current command, without setting its
 * position. Start resets the counters and launches BeginRoute, which changes the dog's physics and
 * shows the extras after 2 s. Meanwhile Update takes the dog from its holder in training mode, and
 * this must have happened before BeginRoute resumes, because it uses pet unchecked. The step flags
 * handed to PlayOnce are shared by the clip methods and armed again by ArmStepFlags.
 */
#include "tasks/routes/pet_route_mover_alt.h"

#include "game/common/scene_access.h"
#include "game/controller/main_game_controller.h"
#include "game/controller/pet_toggled_behaviour.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "tasks/collectibles/empty_task_behaviours.h"
#include "tasks/common/task_names.h"
#include "tasks/routes/route_support.h"

namespace tasks {

using engine::PlayerPrefs;

namespace {
constexpr float kExtrasDelaySeconds = 2.0f;
constexpr float kWalkSpeedParam = 2.4f;
constexpr float kRunSpeedParam = 5.0f;
constexpr float kTrotSpeedParam = 3.4f;
constexpr int kExtrasChild = 11;

engine::Collider& ColliderOf(const engine::GameObject& object) {
  return game::Require<engine::Collider>(object, "Collider");
}
}  // namespace

// Goes further than Start, which resets the counter and the done flag but leaves the last trigger
// name and the step flags alone.
void PetRouteMoverAlt::ResetStatics() {
  routeDone = false;
  stepCount = 0;
  lastTriggerName.clear();
  ArmStepFlags();
}

// Back on for another training: the guards start armed, the last countdown text goes, and the
// course starts again.
void PetRouteMoverAlt::OnEnable() {
  // On the first enable Start has not run yet, so there is nothing to restart.
  if (!life().started) return;
  ArmStepFlags();
  countdownLabel->text.clear();
  Start();
}

void PetRouteMoverAlt::Start() {
  countdown = kStartCountdown;
  stepCount = 0;
  resultPanel->SetActive(false);
  countdownLabel->gameObject().SetActive(true);
  routeDone = false;
  StartCoroutine(BeginRoute());
  PlayerPrefs::SetInt(RouteStartedKey, 1);
}

engine::Coroutine PetRouteMoverAlt::BeginRoute() {
  co_await engine::WaitForSeconds{kExtrasDelaySeconds};
  courseExtras->SetActive(true);
  // The collider is only switched off, so EnablePetCollider can bring it back; the Rigidbody below
  // is removed for good as far as this class goes.
  ColliderOf(*pet).set_enabled(false);
  game::Child(*pet, kExtrasChild).SetActive(true);
  engine::Object::Destroy(engine::Ref<engine::Object>(&game::Require<engine::Rigidbody>(*pet, "Rigidbody")));
  game::SetAnimatorBool(game::FindRequired(SharedPanelName), SharedPanelName, true);
}

void PetRouteMoverAlt::Update() {
  if (PlayerPrefs::GetInt(game::TrainingModeKey) == 1) {
    pet = game::Child(*petHolder, 0);
    petName = pet->name;
    StepCountdown(countdown, countdownText, *countdownLabel, CountdownGoTextAlt);
  }
  // Runs outside the training check, so commands still reach the dog found last when
  // TrainingModeKey no longer reads 1.
  ApplyCourseCommand();
}

void PetRouteMoverAlt::ApplyCourseCommand() {
  // No dog is known until the first training frame, and the clip methods dereference pet.
  if (!pet) return;
  // The stored command is read again every frame, so the step flags are what lets a clip start
  // once instead of on each frame.
  switch (PlayerPrefs::GetInt(CourseCommandKey)) {
    case 1: PlayWalk(); break;
    case 2: PlayJump(); break;
    case 3: PlayTrot(); break;
    default: break;
  }
}

engine::Animator& PetRouteMoverAlt::PetAnimator() const { return game::AnimatorOf(*pet); }

void PetRouteMoverAlt::PlayWalk() {
  PlayOnce(stepFlags[kWalk], PetAnimator(), petName, MoveStateSuffix, kWalkSpeedParam, crossFadeTime);
}
void PetRouteMoverAlt::PlayRun() {
  PlayOnce(stepFlags[kRun], PetAnimator(), petName, RunStateSuffix, kRunSpeedParam, crossFadeTime);
}
void PetRouteMoverAlt::PlayJump() {
  PlayOnce(stepFlags[kJump], PetAnimator(), petName, JumpName, std::nullopt, crossFadeTime);
}
void PetRouteMoverAlt::PlayTrot() {
  PlayOnce(stepFlags[kTrot], PetAnimator(), petName, TrotStateSuffix, kTrotSpeedParam, crossFadeTime);
}
// Uses no step flag, so each call fades to the finish state again. The speed parameter is set to 0
// first, since a gait clip may have left it at a walking or trotting value.
void PetRouteMoverAlt::PlayAnimation() {
  engine::Animator& animator = PetAnimator();
  animator.SetFloat(SpeedParam, 0.0f);
  animator.CrossFade(petName + std::string(FinishStateSuffix), crossFadeTime);
}

void PetRouteMoverAlt::ShowResult() {
  ShowResultPanel(*resultPanel, std::to_string(stepCount) + std::string(ResultCountSuffix), ResultLinePrefix,
                  stepCount);
}

void PetRouteMoverAlt::DecreaseEnergy() { DecreaseSelectedEnergy(ControllerOn(mainController)); }

// The dog's collider returns; its free-movement behaviour gives way to the course behaviour.
void PetRouteMoverAlt::EnablePetCollider() {
  // Undoes the switch-off in BeginRoute; pet must already be set.
  ColliderOf(*pet).set_enabled(true);
  game::Require<game::PetToggledBehaviour>(*pet, "PetToggledBehaviour").set_enabled(false);
  game::Require<EmptyTaskBehaviour>(*pet, "EmptyTaskBehaviour").set_enabled(true);
}

const engine::MethodTable& PetRouteMoverAlt::Table() {
  using M = PetRouteMoverAlt;
  // Methods started by name are found through these strings, so they must match what the callers
  // pass.
  static const engine::MethodTable table = engine::MethodTable::Of<M>()
                                               .Add("PlayAnimation", &M::PlayAnimation)
                                               .Add(std::string(ShowResultMethodName), &M::ShowResult)
                                               .Add("DecreaseEnergy", &M::DecreaseEnergy)
                                               .Add("EnablePetCollider", &M::EnablePetCollider);
  return table;
}

}  // namespace tasks
