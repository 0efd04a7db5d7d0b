// Game scene: the tracking task, under the tracking camera (it starts with the task). The tracked
// object walks round the four tracking waypoints of the second special area; the player keeps the
// pointer on the scene to follow it. The tracking camera is the main camera while it is on.

#include <array>
#include <string>

#include "platform/animation/animation.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_layout.h"
#include "scenes/game/scene_parts.h"
#include "tasks/common/task_names.h"
#include "tasks/tracking/countdown_task.h"

namespace scenes::game_scene {

using engine::Vector3;

namespace {

constexpr std::array<Vector3, 4> kTrackPoints = {{{-4, 0, 2}, {-4, 0, 8}, {4, 0, 8}, {4, 0, 2}}};
constexpr float kTrackClipSeconds = 1.0f;
constexpr Vector3 kTrackGround{30, 0.2f, 30};

}  // namespace

void BuildTrackingTask(game::MainGameController& c) {
  GameObject& camera = c.trackingCamera->gameObject();
  camera.tag = std::string(engine::kMainCameraTag);

  GameObject& area = Node("TrackingArea", nullptr, kSpecialArea);
  // The ground the pointer's ray has to meet.
  area.AddComponent<engine::BoxCollider>().size = kTrackGround;
  GameObject& task = Node("TrackingTask", &camera);
  auto& tracking = task.AddComponent<tasks::CountdownTask>();
  tracking.mainController = c.gameObject();
  tracking.waypoints = engine::Array<engine::Ref<GameObject>>(static_cast<int>(kTrackPoints.size()));
  for (std::size_t i = 0; i < kTrackPoints.size(); ++i)
    tracking.waypoints[static_cast<int>(i)] =
        Node("TrackPoint" + std::to_string(i + 1), &area, kTrackPoints[i]);
  tracking.successObject = Node("TrackingSuccess", &task, {}, false);
  tracking.stageObject = Node("TrackingStage", &task, {}, false);

  GameObject& tracked = Node("TrackedObject", &camera, kSpecialArea + kTrackPoints[0] + Vector3{0, 0, -3});
  tracked.transform().SetParent(&task.transform(), true);
  tracked.AddComponent<engine::Animation>().AddClip(std::string(tasks::TrackAnimationName), kTrackClipSeconds,
                                                    true);
  tracked.AddComponent<engine::MeshRenderer>();
  auto& follower = tracked.AddComponent<tasks::WaypointFollower>();
  follower.waypoints = tracking.waypoints;
  follower.Begin();
  c.trackingObject = tracked;
}

}  // namespace scenes::game_scene
