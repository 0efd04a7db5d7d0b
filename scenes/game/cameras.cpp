// Game scene: the cameras and the camera points. The main camera pans and zooms with the fingers;
// the course's viewpoints wait for the training camera's follow.
//
// The pan acts only while no area is focused, where the controller draws the camera back to the
// home view every frame: a drag nudges the view, the ground following the fingers while they move,
// and the view springs back home when they stop. The pan measures the fingers' drag at the depth
// of the row of slots from the home view, so the pets it shows move with the fingers.

#include "game/common/pet_care_record.h"
#include "platform/audio/audio_listener.h"
#include "platform/render/camera.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_layout.h"
#include "scenes/game/scene_parts.h"
#include "tasks/cameras/clamped_smooth_follow.h"
#include "tasks/cameras/touch_camera_pan.h"
#include "tasks/cameras/touch_camera_zoom.h"

namespace scenes::game_scene {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Camera targets: one per area (0 to 9), the two special areas, then the home view.
constexpr int kCameraTargets = 13;
constexpr float kMusicSeconds = 90.0f;

// The course viewpoints, relative to the course: the follow camera's rig holds them as children
// 5 (behind the start), 6 (beside the hurdles) and 7 (past the finish, looking back) of its first
// child; children 0 to 4 are spare points.
constexpr int kViewpoints = 8;
struct Viewpoint {
  Vector3 position;
  float yawDegrees;
};
constexpr Viewpoint kCourseViewpoints[kViewpoints] = {
    {{0, 8, -12}, 0}, {{0, 8, -12}, 0}, {{0, 8, -12}, 0},   {{0, 8, -12}, 0},
    {{0, 8, -12}, 0}, {{0, 6, -10}, 0}, {{14, 6, 10}, -90}, {{0, 6, 32}, 180},
};
constexpr float kViewpointPitchDegrees = 15.0f;
constexpr float kTrackingPitchDegrees = 50.0f;
// The bath view, relative to the bath area, and the point it looks at: the middle of the bath
// pet's body (the pet stands 0.5 above the area, its body 1 high).
constexpr Vector3 kBathViewOffset{0.0f, 4.0f, -2.5f};
constexpr Vector3 kBathViewTarget{0.0f, 1.0f, 0.0f};
// The tracking camera starts inside the box its follow clamps it to while tracking.
constexpr Vector3 kTrackingCameraStart = kWorldOrigin + Vector3{-40.0f, 13.27f, -45.0f};
// The home view looks along +z at the row of slots.
constexpr float kPanDragDistance = kWorldOrigin.z - kHomeView.z;

GameObject& CourseViewpoints() {
  GameObject& rig = Node("CourseViewpointRig", nullptr, kTrainingCourse);
  GameObject& points = Node("CourseViewpoints", &rig);
  for (int i = 0; i < kViewpoints; ++i) {
    GameObject& point = Node("CourseViewpoint" + std::to_string(i), &points, kCourseViewpoints[i].position);
    point.transform().set_localRotation(
        Quaternion::Euler(kViewpointPitchDegrees, kCourseViewpoints[i].yawDegrees, 0));
  }
  return rig;
}

GameObject& TaskCamera(std::string name, const Vector3& position, float pitchDegrees) {
  GameObject& object = Node(std::move(name), nullptr, position, false);
  object.transform().set_rotation(Quaternion::Euler(pitchDegrees, 0, 0));
  return object;
}

}  // namespace

void BuildCameras(game::CameraRefs& c) {
  GameObject& main = Node("Main Camera", nullptr, kWorldOrigin + Vector3{0, 5, -14});
  main.tag = std::string(engine::kMainCameraTag);
  main.AddComponent<engine::Camera>();
  main.AddComponent<engine::AudioListener>();
  main.AddComponent<tasks::TouchCameraPan>().dragDistance = kPanDragDistance;
  main.AddComponent<tasks::TouchCameraZoom>();
  auto& music = AddSound(main, "game_music", kMusicSeconds);
  music.loop = true;
  music.playOnAwake = true;
  c.mainCamera = main;

  GameObject& start = Node("CameraStart", nullptr, kWorldOrigin + Vector3{0, 4, -30});
  start.transform().set_rotation(Quaternion::Euler({10, 0, 0}));
  c.cameraStartPoint = start;

  // The training camera follows the dog (child 0 of PetHolderName) through the course viewpoints.
  // The tracking camera stands inside the follow camera's tracking box, looking down on the
  // tracking area, and takes no follow: the game's tracking task has no dog under a pet holder,
  // and a follow without one is one error line a frame. The task components scene shows the
  // follow's tracking clamp at work.
  GameObject& training =
      TaskCamera("TrainingCamera", kTrainingCourse + Vector3{0, 8, -12}, kViewpointPitchDegrees);
  training.AddComponent<tasks::ClampedSmoothFollow>().anchorRig = CourseViewpoints();
  c.trainingCamera = training.AddComponent<engine::Camera>();
  c.trackingCamera = TaskCamera("TrackingCamera", kTrackingCameraStart, kTrackingPitchDegrees)
                         .AddComponent<engine::Camera>();

  // The bath view looks down on the bath pet from behind, close enough that its body, the zones
  // around it and its head each take a good part of the screen above the bath tools' bar.
  GameObject& bathView = Node("BathCameraPoint", nullptr, kBathArea + kBathViewOffset);
  bathView.transform().LookAt(kBathArea + kBathViewTarget);
  c.bathCameraPoint = bathView;

  GameObject& targets = Node("CameraTargets");
  c.cameraTargets = game::Array<game::Ref<GameObject>>(kCameraTargets);
  for (int i = 0; i < kCameraTargets; ++i) {
    Vector3 position = kHomeView;
    if (i < game::kPetSlotsSearched)
      position = SlotPosition(i) + Vector3{0, 3, -6};
    else if (i == game::kPetSlotsSearched)
      position = kBathArea + Vector3{0, 3, -6};
    else if (i == game::kPetSlotsSearched + 1)
      position = kSpecialArea + Vector3{0, 3, -6};
    c.cameraTargets[i] = Node("CameraTarget" + std::to_string(i), &targets, position);
  }
}

}  // namespace scenes::game_scene
