// The task components scene's parts that act on the save. They stand out of the main view: the
// follow camera far off, above the tracking box; the collectible loop behind the main camera, where
// no pointer ray of the scene reaches it.
//
// The collectible loop: four waypoints 3 to 4 units apart along +x; Collectible0 rides them at
// 2 units a second, a lap about every 4.5 seconds (from the last waypoint it is put back at the
// first), and passes through its receptacle, 2 units long, between the second and the third.

#include "scenes/tasks/task_components_saved_modes.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "game/common/pet_care_record.h"
#include "platform/math/quaternion.h"
#include "platform/object/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/state_reporter.h"
#include "tasks/cameras/clamped_smooth_follow.h"
#include "tasks/collectibles/empty_task_behaviours.h"
#include "tasks/collectibles/item_collector.h"
#include "tasks/common/task_names.h"
#include "tasks/tracking/countdown_task.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using kit::Node;

// Above and beside the tracking box (x 162 to 249.7, y 13.26 to 13.27, z 119 to 127).
constexpr Vector3 kFollowCameraStart{150.0f, 20.0f, 140.0f};
constexpr float kFollowCameraDepth = -3.0f;
// The follow's viewpoints: children of its rig's first child, all at one point behind the dog.
constexpr Vector3 kFollowViewpoints{-3.0f, 0.5f, -1.0f};
constexpr int kFollowViewpointCount = tasks::ClampedSmoothFollow::kViewpointChildC + 1;

constexpr float kLoopY = -2.5f;
constexpr float kLoopZ = -6.0f;
constexpr std::array kLoopPointsX{-4.5f, -1.5f, 1.5f, 5.5f};
constexpr float kLoopSpeed = 2.0f;
constexpr float kCollectibleRadius = 0.25f;
constexpr Vector3 kReceptacleSize{2.0f, 1.0f, 1.0f};
constexpr int kLoopCollectible = 0;

Vector3 LoopPoint(float x) { return {x, kLoopY, kLoopZ}; }

GameObject& BuildFollowCamera() {
  GameObject& rig = Node("FollowViewpointRig", nullptr, kFollowViewpoints);
  GameObject& points = Node("FollowViewpoints", &rig);
  for (int i = 0; i < kFollowViewpointCount; ++i) Node(fmt::format("FollowViewpoint{}", i), &points);

  GameObject& camera = Node(std::string(TaskFollowCameraName), nullptr, kFollowCameraStart);
  camera.AddComponent<engine::Camera>().depth = kFollowCameraDepth;
  camera.AddComponent<tasks::ClampedSmoothFollow>().anchorRig = rig;
  return camera;
}

void BuildCollectibleLoop() {
  const std::string name = tasks::CollectibleName(kLoopCollectible);
  GameObject& loop = Node("CollectibleLoop");
  engine::Array<Ref<GameObject>> waypoints(static_cast<int>(kLoopPointsX.size()));
  for (int i = 0; i < waypoints.Length(); ++i)
    waypoints[i] =
        Node(fmt::format("LoopPoint{}", i + 1), &loop, LoopPoint(kLoopPointsX[static_cast<std::size_t>(i)]));

  GameObject& receptacle = Node(name, &loop, LoopPoint(0.0f));
  auto& volume = receptacle.AddComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  volume.size = kReceptacleSize;
  receptacle.AddComponent<tasks::ItemCollector>();

  GameObject& item = Node(name, &loop, LoopPoint(kLoopPointsX[0]));
  item.tag = std::string(tasks::CollectibleTag);
  item.transform().set_rotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));  // along the loop
  item.AddComponent<engine::MeshRenderer>();
  item.AddComponent<engine::SphereCollider>().radius = kCollectibleRadius;
  item.AddComponent<engine::Rigidbody>().isKinematic = true;
  auto& follower = item.AddComponent<tasks::WaypointFollower>();
  follower.waypoints = waypoints;
  follower.moveSpeed = kLoopSpeed;
  follower.stage = 2.0f;  // it starts at the first waypoint
}

void BuildFlagReaders() {
  GameObject& readers = Node(std::string(TaskFlagReadersName));
  readers.AddComponent<tasks::StageFlagReader>();
  readers.AddComponent<tasks::PrefsFlagReader>();
}

void BuildReport(GameObject& followCamera) {
  auto& report = Node("SavedModesReport").AddComponent<StateReporter>();
  report.Watch(std::string(TaskFollowCameraName), [camera = Ref<GameObject>(&followCamera)] {
    const Vector3 p = camera->transform().position();
    return fmt::format("at ({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
  });
  report.Watch(tasks::CollectibleName(kLoopCollectible), [] {
    const int flag = engine::PlayerPrefs::GetInt(tasks::CollectibleName(kLoopCollectible));
    return fmt::format("{}, flag {}", flag == 1 ? "in its receptacle" : "outside its receptacle", flag);
  });
  report.Watch("StageFlagReader",
               [] { return fmt::format("{} {}", game::BathingModeKey, tasks::StageFlagReader::ReadFlag()); });
  report.Watch("PrefsFlagReader",
               [] { return fmt::format("{} {}", tasks::PrefsFlagKey, tasks::PrefsFlagReader::ReadFlag()); });
}

}  // namespace

void BuildSavedModeParts() {
  GameObject& followCamera = BuildFollowCamera();
  BuildCollectibleLoop();
  BuildFlagReaders();
  BuildReport(followCamera);
}

}  // namespace scenes
