/*
 * Drives a staged tracking task, a repeating walk round four waypoints and a dog follower, all
 * advanced from their per-frame Update. In the first two the float `stage` is the main state: 1 to
 * 4 select element stage - 1 of `waypoints`, and at other values the stage code returns without
 * acting. The task leaves stage 0 through a coroutine launched by Start; the walk leaves it when
 * Begin is called.
 */
#include "tasks/tracking/countdown_task.h"

#include <cmath>

#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "game/controller/main_game_controller.h"
#include "platform/animation/animation.h"
#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/math/vector.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/runtime/text.h"
#include "tasks/common/steering.h"
#include "tasks/common/task_names.h"
#include "tasks/routes/route_support.h"

namespace tasks {

namespace {
// Runs apart from `countdown`: with that at its default of 4, the label vanishes after about 2 s
// and stage 1 starts about 2 s later.
constexpr float kStartDelaySeconds = 4.0f;
constexpr float kCountdownShownAbove = 2.0f;
constexpr float kSecondsPerMinute = 60.0f;
constexpr float kReachedBelow = 1.0f;
constexpr float kLastReachedBelow = 1.5f;
constexpr float kStrayFrom = 12.0f;  // units, exclusive
constexpr float kStrayTo = 15.0f;
constexpr float kFailurePenalty = 0.25f;
constexpr int kLastStage = 4;
constexpr float kShowRendererSeconds = 1.0f;

engine::Renderer& RendererOf(const engine::GameObject& object) {
  return game::Require<engine::Renderer>(object, "Renderer");
}
}  // namespace

// --- CountdownTask

void CountdownTask::Start() {
  if (stage != 0.0f) return;
  ControllerOn(mainController).taskTimerText->gameObject().SetActive(true);
  StartCoroutine(BeginTracking());
}

engine::Coroutine CountdownTask::BeginTracking() {
  co_await engine::WaitForSeconds{kStartDelaySeconds};
  // Tested again because `stage` is public and may change during the wait; a stage set meanwhile
  // is kept.
  if (stage == 0.0f) {
    stage = 1.0f;
    stageObject->SetActive(true);
  }
}

void CountdownTask::PlayTrackClip() const {
  engine::Animation& clip =
      game::Require<engine::Animation>(*ControllerOn(mainController).trackingObject, "Animation");
  clip[TrackAnimationName].speed = 1.0f;
  clip.Play(TrackAnimationName);
}

void CountdownTask::Update() {
  game::MainGameController& c = ControllerOn(mainController);
  engine::Text& label = *c.taskTimerText;
  // With 0.1 s frames, 4.0 becomes 3.9 and shows 3. The step that crosses the limit, say 2.05 to
  // 1.95, shows 1 for one frame before the label hides.
  if (countdown > kCountdownShownAbove) {
    countdown -= engine::Time::deltaTime();
    label.text = engine::Format(WholeSecondsFormat,
                                static_cast<int>(std::floor(std::fmod(countdown, kSecondsPerMinute))));
  } else {
    label.gameObject().SetActive(false);
  }

  // Two touches do not count as pointing unless the left button is held too. The early return
  // leaves the stage as it is.
  if (engine::Input::touchCount() != 1 && !engine::Input::GetMouseButton(0)) {
    PlayTrackClip();
    return;
  }
  const engine::Ray ray = engine::Camera::main()->ScreenPointToRay(engine::Input::mousePosition());
  if (!engine::Physics::Raycast(ray)) return;
  if (engine::PlayerPrefs::GetInt(game::TrackingModeKey) != 1) return;

  // The stage is judged as it was at the start of the frame: a stage reached now is measured
  // from the next frame on.
  const int current = static_cast<int>(stage);
  // Idle 0 and failed 6 both stop here, before the subscript. The first test rejects fractions, so
  // 1.5 is not taken for stage 1.
  if (stage != static_cast<float>(current) || current < 1 || current > kLastStage) return;
  const float d = engine::Vector3::Distance(waypoints[current - 1]->transform().position(),
                                            c.trackingObject->transform().position());
  if (current < kLastStage) {
    // Both bounds are open: 13 fails the stage, exactly 12 or 15 does not. A distance in this band
    // cannot be below 1, so a failed stage is not also advanced.
    if (d > kStrayFrom && d < kStrayTo) {
      PlayTrackClip();
      engine::Image& fill = game::ImageOf(*c.energyFill);
      fill.set_fillAmount(fill.fillAmount() - kFailurePenalty);
      stage = kFailedStage;
    }
    if (d < kReachedBelow) stage += 1.0f;
    return;
  }
  // Stage 4 has no stray check, and a distance of 1.2 is enough here though not in stages 1 to 3.
  if (d < kLastReachedBelow) {
    successObject->SetActive(true);
    DecreaseEnergy();
    stage = 0.0f;
    stageObject->SetActive(false);
  }
}

void CountdownTask::DecreaseEnergy() { DecreaseSelectedEnergy(ControllerOn(mainController)); }

const engine::MethodTable& CountdownTask::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<CountdownTask>().Add("DecreaseEnergy", &CountdownTask::DecreaseEnergy);
  return table;
}

// --- WaypointFollower

void WaypointFollower::StepRoute() {
  // Passes waypoints already within reach without losing a frame. Each repeat raises s, so a
  // return comes after four passes at most.
  for (;;) {
    const int s = static_cast<int>(stage);
    if (stage != static_cast<float>(s) || s < 1 || s > kLastStage) return;
    const engine::Vector3 target = waypoints[s - 1]->transform().position();
    engine::Transform& body = transform();
    const float d = engine::Vector3::Distance(body.position(), target);
    // Not reached yet: it walks on. At exactly the reach distance it walks too, or it would
    // neither move nor arrive and stand there for good.
    if (d >= kReachedBelow) {
      SteerToward(body, target, turnRate, moveSpeed);
      return;
    }
    if (s < kLastStage) {
      stage = static_cast<float>(s + 1);
      continue;  // the next waypoint in the same frame
    }
    // Placed on waypoint 1 the distance is 0, so the next step goes on to stage 2 and the object
    // walks while still hidden.
    stage = 1.0f;
    RendererOf(gameObject()).set_enabled(false);
    body.set_position(waypoints[0]->transform().position());
    Invoke(ShowRendererMethodName, kShowRendererSeconds);
    return;
  }
}

void WaypointFollower::ShowRenderer() { RendererOf(gameObject()).set_enabled(true); }

const engine::MethodTable& WaypointFollower::Table() {
  using W = WaypointFollower;
  // ShowRenderer is registered under the same constant that StepRoute gives to Invoke, which keeps
  // the two names equal.
  static const engine::MethodTable table = engine::MethodTable::Of<W>()
                                               .Add("Begin", &W::Begin)
                                               .Add(std::string(ShowRendererMethodName), &W::ShowRenderer);
  return table;
}

// --- ChildFollower

void ChildFollower::Update() {
  // Looked up every frame, so a dog swapped in as child 0 is followed at once, with the offset
  // measured from the first one.
  target = game::FindRequired(PetHolderName).transform().GetChild(0);
  engine::Transform& self = transform();
  if (!offsetTaken_) {
    offset = self.position() - target->position();
    offsetTaken_ = true;
  }
  // At speed 5 and a 0.02 s frame the fraction is 0.1, so a tenth of the remaining gap closes.
  self.set_position(
      engine::Vector3::Lerp(self.position(), target->position() + offset, speed * engine::Time::deltaTime()));
}

}  // namespace tasks
