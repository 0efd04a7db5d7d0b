// Game scene: the tracking task, under the tracking camera (it starts with the task). The
// tracking area lies on the ground in the middle of the tracking camera's view; its four
// waypoints are the corners of a square that the tracked object walks round once the first stage
// begins. The tracked object stands on the stage object, so it comes out with the first stage
// and goes at the success; the player keeps the pointer on the scene to follow it. The tracking
// camera is the main camera while it is on, and the log reports the task's stage while it runs
// (1 to 4 the waypoint it heads for, 0 idle or done, 6 failed). While the task runs, the screen
// follows the tracked object as it walks, and the touchable listing offers the ground to hold.

#include <fmt/format.h>

#include <array>
#include <string>

#include "game/common/key_readers.h"
#include "game/common/pet_care_record.h"
#include "platform/animation/animation.h"
#include "platform/display/world_label.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_layout.h"
#include "scenes/game/scene_parts.h"
#include "scenes/kit/state_reporter.h"
#include "tasks/common/task_names.h"
#include "tasks/tracking/countdown_task.h"

namespace scenes::game_scene {

using engine::Vector3;

namespace {

// The corners, relative to the area's middle: 10 apart along each side, so following the object
// never takes it 12 units from the waypoint it heads for, while one that gets away, past the
// waypoint its stage waits for, comes 12 to 15 units from that waypoint (the diagonal is 14.1).
constexpr std::array<Vector3, 4> kTrackPoints = {{{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}};
constexpr float kTrackClipSeconds = 1.0f;
constexpr Vector3 kTrackGround{30, 0.2f, 30};

// Where the line of sight through the middle of the view meets the ground (y 0).
Vector3 GroundInSight(const engine::Transform& view) {
  const Vector3 forward = view.forward();
  return view.position() + forward * (view.position().y / -forward.y);
}

bool Tracking() { return game::StoredInt(game::TrackingModeReader) == 1; }

// The ground the player presses and holds, until the task is won or lost; the tracked object,
// reported as it walks from the first stage until the task is won or lost, while it shows; then
// the task's result.
void LabelTracking(GameObject& ground, const engine::Ref<tasks::CountdownTask>& task, GameObject& tracked) {
  const auto over = [task] {
    return !task || task->stage == tasks::CountdownTask::kFailedStage ||
           task->successObject->activeInHierarchy();
  };
  auto& hold = ground.AddComponent<engine::WorldLabel>();
  hold.touch = engine::WorldLabel::Touch::Hold;
  hold.textFor = [over] {
    return Tracking() && !over() ? std::string("hold on the tracking ground") : std::string();
  };
  // The result, while the task's mode holds: the success object once shown, and the failure where
  // the stage is left standing.
  auto& success = task->successObject->AddComponent<engine::WorldLabel>();
  success.touch = engine::WorldLabel::Touch::None;
  success.textFor = [task] {
    return Tracking() && task && task->successObject->activeInHierarchy() ? std::string("tracking success")
                                                                          : std::string();
  };
  auto& failure = task->stageObject->AddComponent<engine::WorldLabel>();
  failure.touch = engine::WorldLabel::Touch::None;
  failure.textFor = [task] {
    return Tracking() && task && task->stage == tasks::CountdownTask::kFailedStage
               ? std::string("tracking failed")
               : std::string();
  };
  auto& seen = tracked.AddComponent<engine::WorldLabel>();
  seen.touch = engine::WorldLabel::Touch::None;
  seen.followed = true;
  seen.textFor = [over, task,
                  renderer = engine::Ref<engine::Renderer>(*tracked.GetComponent<engine::Renderer>())] {
    const bool walking = Tracking() && !over() && task->stage >= 1.0f && renderer && renderer->enabled();
    return walking ? std::string("tracked object") : std::string();
  };
}

}  // namespace

void BuildTrackingTask(game::MainGameController& c) {
  GameObject& camera = c.trackingCamera->gameObject();
  camera.tag = std::string(engine::kMainCameraTag);

  Vector3 middle = GroundInSight(camera.transform());
  middle.y = 0.0f;
  GameObject& area = Node("TrackingArea", nullptr, middle);
  // The ground the pointer's ray has to meet.
  area.AddComponent<engine::BoxCollider>().size = kTrackGround;
  GameObject& task = Node("TrackingTask", &camera);
  auto& tracking = task.AddComponent<tasks::CountdownTask>();
  tracking.mainController = c.gameObject();
  tracking.waypoints = engine::Array<engine::Ref<GameObject>>(static_cast<int>(kTrackPoints.size()));
  for (std::size_t i = 0; i < kTrackPoints.size(); ++i)
    tracking.waypoints[static_cast<int>(i)] =
        Node("TrackPoint" + std::to_string(i + 1), &area, kTrackPoints[i]);
  tracking.successObject = Node("TrackingSuccess", &area, {}, false);
  GameObject& stage = Node("TrackingStage", &area, {}, false);
  tracking.stageObject = stage;

  GameObject& tracked = Node("TrackedObject", &stage, kTrackPoints[0]);
  tracked.AddComponent<engine::Animation>().AddClip(std::string(tasks::TrackAnimationName), kTrackClipSeconds,
                                                    true);
  tracked.AddComponent<engine::MeshRenderer>();
  auto& follower = tracked.AddComponent<tasks::WaypointFollower>();
  follower.waypoints = tracking.waypoints;
  follower.Begin();
  c.trackingObject = tracked;

  LabelTracking(area, tracking, tracked);
  task.AddComponent<StateReporter>().Watch("tracking", [task = engine::Ref<tasks::CountdownTask>(tracking)] {
    return fmt::format("stage {}", task->stage);
  });
}

}  // namespace scenes::game_scene
