// Game scene: the cameras and the camera points.

#include "game/common/pet_care_record.h"
#include "platform/audio/audio_listener.h"
#include "platform/render/camera.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_layout.h"
#include "scenes/game/scene_parts.h"

namespace scenes::game_scene {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Camera targets: one per area (0 to 9), the two special areas, then the home view.
constexpr int kCameraTargets = 13;
constexpr float kMusicSeconds = 90.0f;

}  // namespace

void BuildCameras(game::MainGameController& c) {
  GameObject& main = Node("Main Camera", nullptr, {0, 5, -14});
  main.tag = std::string(engine::kMainCameraTag);
  main.AddComponent<engine::Camera>();
  main.AddComponent<engine::AudioListener>();
  auto& music = AddSound(main, "game_music", kMusicSeconds);
  music.loop = true;
  music.playOnAwake = true;
  c.mainCamera = main;

  GameObject& start = Node("CameraStart", nullptr, {0, 4, -30});
  start.transform().set_rotation(Quaternion::Euler({10, 0, 0}));
  c.cameraStartPoint = start;

  GameObject& training = Node("TrainingCamera", nullptr, {0, 8, 30}, false);
  c.trainingCamera = training.AddComponent<engine::Camera>();
  GameObject& tracking = Node("TrackingCamera", nullptr, {-30, 8, 0}, false);
  c.trackingCamera = tracking.AddComponent<engine::Camera>();

  c.bathCameraPoint = Node("BathCameraPoint", nullptr, kBathArea + Vector3{0, 4, -6});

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
