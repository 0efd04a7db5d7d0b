/*
 * Follows the dog along the training course through trigger events and settles the outcome at the
 * finish. At a hurdle, entering the command trigger stores the command, leaving it records the
 * number in lastHurdle, and leaving the checkpoint then counts that hurdle, so the events must
 * come in this order. The running count is PetRouteMoverAlt::stepCount, shared with the route
 * mover; leaving the finish compares it with kCourseSteps and either schedules ShowCourseResult or
 * opens the failure panel. The camera's view flags are switched along the way, and the static
 * markers do not belong to a single dog's trigger.
 */
#include "tasks/course/training_course_trigger.h"

#include <array>
#include <string>
#include <string_view>

#include "game/ads/ad_manager_lookup.h"
#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "game/controller/main_game_controller.h"
#include "platform/kits/ads/mobile_services.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/log.h"
#include "platform/runtime/parse.h"
#include "tasks/cameras/clamped_smooth_follow.h"
#include "tasks/collectibles/empty_task_behaviours.h"
#include "tasks/common/task_names.h"
#include "tasks/course/training_hurdle_spawner.h"
#include "tasks/routes/pet_route_mover_alt.h"
#include "tasks/routes/route_support.h"

namespace tasks {

using engine::PlayerPrefs;
using game::MainGameController;

namespace {

constexpr float kResultDelaySeconds = 2.0f;
constexpr int kPassedPartChild = 1;
constexpr int kExtrasChild = 11;
constexpr int kFlagChild = 1;
constexpr int kFinishShownChild = 2;

struct CommandTrigger {
  std::string_view tag;
  int command;
};
// In the order the enter handler tests them.
constexpr std::array<CommandTrigger, 3> kCommandTriggers = {{
    {TrotCommandTag, 3},
    {JumpName, 2},
    {MoveStateSuffix, 1},
}};

bool IsCommandTag(std::string_view tag) {
  for (const CommandTrigger& trigger : kCommandTriggers)
    if (tag == trigger.tag) return true;
  return false;
}

}  // namespace

PetRouteMoverAlt& CourseMover() {
  return game::Require<PetRouteMoverAlt>(game::FindRequired(CourseParentName), "PetRouteMoverAlt");
}

// Drops the references by taking a fresh array of ten empty slots; marker objects still standing
// are not destroyed here, as they are in Start and ClearMarkers.
void TrainingCourseTrigger::ResetStatics() {
  markers = engine::Array<engine::Ref<engine::GameObject>>(kCourseSteps);
  adShown = false;
}

// A course starts with no command given and none of an earlier course's markers standing (a
// training run again in the same scene gets a new dog, and with it a new start here).
void TrainingCourseTrigger::Start() {
  PlayerPrefs::DeleteKey(CourseCommandKey);
  MainGameController::uiRequestA = MainGameController::uiRequestB = MainGameController::uiRequestC = false;
  adShown = false;
  // No hurdle has the number -1, so the first checkpoint counts even for hurdle 0; a 0 here would
  // make LeaveCheckpoint take hurdle 0 as already counted.
  countedHurdle = -1;
  for (const engine::Ref<engine::GameObject>& marker : markers) engine::Object::Destroy(marker);
}

void TrainingCourseTrigger::OnTriggerEnter(engine::Collider& other) {
  if (PlayerPrefs::GetInt(game::TrainingModeKey) != 1) return;
  for (const CommandTrigger& trigger : kCommandTriggers) {
    if (other.gameObject().tag != trigger.tag) continue;
    PlayerPrefs::SetInt(CourseCommandKey, trigger.command);
    PetRouteMoverAlt::lastTriggerName = other.gameObject().name;
    ClampedSmoothFollow::viewA = false;
    ClampedSmoothFollow::viewB = true;
  }
}

void TrainingCourseTrigger::OnTriggerExit(engine::Collider& other) {
  const engine::GameObject& object = other.gameObject();
  if (object.tag == CheckpointTag) LeaveCheckpoint();
  if (IsCommandTag(object.tag)) LeaveCommandTrigger(object);
  if (object.tag == FinishTag) LeaveFinish();
}

void TrainingCourseTrigger::LeaveCheckpoint() {
  // Once hurdle 3 is counted both numbers are 3, so leaving its checkpoint again returns here; a
  // command trigger has to change lastHurdle before another checkpoint can count.
  if (lastHurdle == countedHurdle) return;
  countedHurdle = lastHurdle;
  // The new count is one-based: the first checkpoint gives step 1 and fills markers[0] at
  // spawnPoints[0]. markers has ten slots, so step must not pass 10 here.
  const int step = ++PetRouteMoverAlt::stepCount;
  PlayerPrefs::DeleteKey(CourseCommandKey);
  MainGameController::uiRequestA = MainGameController::uiRequestB = MainGameController::uiRequestC = false;
  ClampedSmoothFollow::viewA = true;
  ClampedSmoothFollow::viewB = false;
  engine::Debug::Log(std::to_string(step));
  game::Child(game::Child(game::FindRequired(CourseParentName), lastHurdle), kPassedPartChild)
      .SetActive(false);
  const auto& spawner =
      game::Require<TrainingHurdleSpawner>(game::FindRequired(HurdleSpawnerName), "TrainingHurdleSpawner");
  // The slot follows the count, not the hurdle number: after passing hurdles 0, 1 and 3, the third
  // marker stands at spawn point 2.
  markers[step - 1] =
      engine::Object::Instantiate(markerPrefab, spawner.spawnPoints[step - 1]->transform().position(),
                                  engine::Quaternion::LookRotation(engine::Vector3::up));
  game::AudioOf(game::FindRequired(CheckpointSoundName)).Play();
}

void TrainingCourseTrigger::LeaveCommandTrigger(const engine::GameObject& trigger) {
  PlayerPrefs::DeleteKey(CourseCommandKey);
  PetRouteMoverAlt::ArmStepFlags();
  engine::Debug::Log(trigger.tag);
  // The trigger's name must be a plain number, the same one its hurdle has as a child of the
  // course parent.
  lastHurdle = engine::ParseInt32(trigger.name);
}

void TrainingCourseTrigger::LeaveFinish() {
  const int steps = PetRouteMoverAlt::stepCount;
  if (steps == kCourseSteps) {
    engine::GameObject& dog = game::Child(game::FindRequired(PetHolderName), 0);
    game::Require<TaskFlag>(game::Child(game::Child(dog, kExtrasChild), kFlagChild), "TaskFlag").raised =
        false;
    game::Child(game::FindRequired(FinishLineName), kFinishShownChild).SetActive(true);
    ClampedSmoothFollow::viewA = false;
    ClampedSmoothFollow::viewC = true;
    if (!adShown) {
      Invoke(CourseResultMethodName, kResultDelaySeconds);
      engine::Debug::Log(CourseFinishedLogText);
    }
    CourseMover().PlayAnimation();
    PetRouteMoverAlt::routeDone = true;
    engine::Debug::Log(std::to_string(steps));
  } else if (steps < kCourseSteps) {
    PetRouteMoverAlt& mover = CourseMover();
    ShowResultPanel(*mover.resultPanel, CourseFailedText, CourseFailedLinePrefix, steps);
    engine::Debug::Log(std::to_string(steps));
  }
}

// Once per run. The interstitial is shown (and the next one requested) only when advertisements
// are not removed and no end-of-task interstitial has been shown since the route started; the
// controller's result close then shows none.
void TrainingCourseTrigger::ShowCourseResult() {
  // Leaving the finish twice within the two-second delay schedules two calls; the second stops
  // here.
  if (adShown) return;
  // The order matters: the interstitial call comes last, so it is not reached when advertisements
  // are removed or one was already shown, and interstitialDone is set only when it returns true.
  if (!engine::ads::MobileServicesAds::IsAdRemoved() && !MainGameController::interstitialDone &&
      game::ShowThenRequestInterstitial())
    MainGameController::interstitialDone = true;
  CourseMover().ShowResult();
  // Set even when no advertisement appeared, so it marks the result as shown.
  adShown = true;
}

void TrainingCourseTrigger::ClearMarkers() {
  for (int i = 0; i < markers.Length(); ++i) {
    engine::Debug::Log(std::to_string(markers.Length()) + std::string(MarkerLogSeparator) +
                       std::to_string(i));
    if (markers[i]) engine::Object::Destroy(markers[i]);
  }
}

const engine::MethodTable& TrainingCourseTrigger::Table() {
  using T = TrainingCourseTrigger;
  static const engine::MethodTable table = engine::MethodTable::Of<T>()
                                               .Add(std::string(CourseResultMethodName), &T::ShowCourseResult)
                                               .Add("ClearMarkers", &T::ClearMarkers);
  return table;
}

}  // namespace tasks
