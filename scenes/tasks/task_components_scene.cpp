// The task components scene. The main camera stands at the origin looking along +z and is never
// moved: the spinner's mouse presses are cast from it, the backdrop is fitted to it, and the
// stroke player on it aims along its centre line at the stroke surface. The stroke player hears
// every press of the mouse, wherever it lands, so any drag long enough is scored as a stroke:
// the spinner's short drag is not, the map camera's pan is (and misses the V). The two
// touch cameras have views of their own (the map camera looks down on the checkpoint track, the
// look-around rig carries the player-tagged camera), so the touches that pan, pinch and turn them
// leave the main view alone. Every touch also presses the mouse, so the screen fade, which hears
// every click, starts again on each touch as well.
//
// The checkpoint track: three collectibles named 2, 1 and 3 (in the order they first reach the
// checkpoint) ride a loop of four waypoints, one and a half seconds apart. The checkpoint refuses
// 2, counts 1 and hides; it is shown again after 2.75 s, refuses 3, counts 2 on the next lap and
// hides; shown again after 5.75 s, it refuses 1 and counts 3 (about 7.75 s after the start).

#include "scenes/tasks/task_components_scene.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "game/controller/controller_names.h"
#include "game/menu/menu_names.h"
#include "input/stroke_player/stroke_gesture_player.h"
#include "input/stroke_recognizer/stroke_recognizer.h"
#include "platform/audio/audio_listener.h"
#include "platform/gui/gui_element.h"
#include "platform/input/screen.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/object/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/runtime/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "scenes/game/scene_kit.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/state_reporter.h"
#include "scenes/tasks/task_components_saved_modes.h"
#include "scenes/tasks/task_components_steering.h"
#include "stock/utilities/delayed_action_list.h"
#include "tasks/cameras/orbit_camera_touch.h"
#include "tasks/cameras/pinch_pan_camera.h"
#include "tasks/collectibles/checkpoint_counter.h"
#include "tasks/collectibles/pet_spawners.h"
#include "tasks/common/task_names.h"
#include "tasks/scene/child_transform_helper.h"
#include "tasks/scene/mouse_drag_spinner.h"
#include "tasks/scene/object_spawner.h"
#include "tasks/scene/screen_fader.h"
#include "tasks/scene/viewport_scaler.h"
#include "tasks/small/task_scene_behaviours.h"
#include "tasks/tracking/countdown_task.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using game_scene::AddSound;
using kit::Node;

// The backdrop sits where the scaler fits it: its default distance less half its depth.
constexpr Vector3 kBackdropPosition{0.0f, 0.0f, 8.0f};
constexpr Vector3 kSpinnerPosition{0.0f, 1.5f, 4.0f};  // above the stroke surface
// On the main camera's centre line, within the stroke player's 2.5-unit reach.
constexpr Vector3 kStrokeSurfacePosition{0.0f, 0.0f, 2.0f};
constexpr Vector3 kStrokeSurfaceScale{1.0f, 1.0f, 0.1f};
constexpr Vector3 kDogMarkerPosition{-2.5f, -1.0f, 5.0f};
constexpr Vector3 kChildGroupPosition{2.5f, -1.0f, 5.0f};

// The checkpoint track runs along +x at this height and depth.
constexpr float kTrackY = -2.5f;
constexpr float kTrackZ = 6.0f;
constexpr std::array kTrackPointsX{-4.5f, -1.5f, 1.5f, 5.5f};
constexpr float kRiderSpeed = 2.0f;
constexpr float kRiderRadius = 0.25f;
constexpr Vector3 kCheckpointSize{0.5f, 1.0f, 1.0f};
constexpr std::array kCheckpointReshowSeconds{2.75f, 5.75f};

struct Rider {
  std::string_view name;  // the number the checkpoint reads
  float x;
  float stage;  // the waypoint ahead of it (1 to 4)
};
constexpr std::array<Rider, 3> kRiders{{{"2", -1.0f, 3.0f}, {"1", -4.0f, 2.0f}, {"3", 2.0f, 4.0f}}};

constexpr Vector3 kMapCameraPosition{0.0f, 10.0f, kTrackZ};
constexpr Vector3 kLookAroundPosition{0.0f, 0.5f, -3.0f};
constexpr float kLookAroundFieldOfView = 40.0f;
// Screen corners where a touch does not turn the look-around rig: the first holds the move
// joystick's zone (radius 100 about (130, 130)).
constexpr engine::Rect kLookAroundIgnoredA{0.0f, 0.0f, 240.0f, 240.0f};
constexpr engine::Rect kLookAroundIgnoredB{784.0f, 0.0f, 240.0f, 240.0f};

constexpr engine::Color kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};

Vector3 TrackPoint(float x) { return {x, kTrackY, kTrackZ}; }

// An object that is drawn, at a world position.
GameObject& Shape(std::string name, const Vector3& position, GameObject* parent = nullptr) {
  GameObject& object = Node(std::move(name), parent, position);
  object.AddComponent<engine::MeshRenderer>();
  return object;
}

engine::Camera& AddCamera(GameObject& object, float depth) {
  auto& camera = object.AddComponent<engine::Camera>();
  camera.depth = depth;
  return camera;
}

struct MainView {
  Ref<GameObject> camera;
  Ref<GameObject> backdrop;
};

MainView BuildMainView() {
  GameObject& camera = Node("Main Camera");
  camera.tag = std::string(engine::kMainCameraTag);
  AddCamera(camera, 0.0f);
  camera.AddComponent<engine::AudioListener>();
  GameObject& backdrop = Shape(std::string(TaskBackdropName), kBackdropPosition);
  backdrop.AddComponent<tasks::ViewportScaler>();
  return {camera, backdrop};
}

// The stroke template: a V over most of the screen, from (300, 600) down to (500, 200) and up to
// (700, 600), drawn with a brush one narrower than the player's.
engine::AssetRef<engine::Texture2D> VTemplate() {
  constexpr int kPointsPerSide = 10;
  input::StrokeRecognizer recognizer;
  recognizer.set_BrushWidth(2);
  for (int i = 0; i <= 2 * kPointsPerSide; ++i) {
    const float t = static_cast<float>(i);
    const float y = i <= kPointsPerSide ? 600.0f - 40.0f * t : 200.0f + 40.0f * (t - kPointsPerSide);
    recognizer.points.Add(Vector3(300.0f + 20.0f * t, y, 0.0f));
  }
  return recognizer.CreateStrokeTexture();
}

// The stroke surface turns green when a stroke matches the V and red when one does not.
GameObject& BuildStrokeSurface(GameObject& camera) {
  auto& player = camera.AddComponent<input::StrokeGesturePlayer>();
  player.lineMaterial = engine::AssetRef<engine::Material>::Make(engine::Shader::Find("Sprites/Default"));
  player.hideCursorAfterGesture = false;
  GameObject& surface = Shape(std::string(TaskStrokeSurfaceName), kStrokeSurfacePosition);
  surface.tag = std::string(input::GestureSurfaceTag);
  surface.transform().set_localScale(kStrokeSurfaceScale);
  surface.AddComponent<engine::BoxCollider>();
  auto material = engine::AssetRef<engine::Material>::Make(engine::Shader::Find("Standard"));
  material->set_color(engine::Color::white);
  surface.GetComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
  auto& timer = surface.AddComponent<tasks::MaterialColorTimer>();
  timer.templateTexture = VTemplate();
  timer.gesturePlayerObject = camera;
  return surface;
}

std::string ColourName(const engine::Color& colour) {
  if (colour == engine::Color::white) return "white";
  if (colour == engine::Color::green) return "green";
  if (colour == engine::Color::red) return "red";
  return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", colour.r, colour.g, colour.b, colour.a);
}

tasks::PrefsIndexedSpawner& BuildDogSpawner() {
  GameObject& marker = Shape(std::string(TaskDogMarkerName), kDogMarkerPosition);
  marker.AddComponent<engine::BoxCollider>();
  auto& spawner = Node(std::string(TaskDogSpawnerName)).AddComponent<tasks::PrefsIndexedSpawner>();
  spawner.prefabs = engine::Array<engine::Prefab>(kTaskSlotDogs);
  for (int slot = 0; slot < kTaskSlotDogs; ++slot) {
    std::string name = fmt::format("{}{}", TaskSlotDogPrefix, slot);
    spawner.prefabs[slot] = engine::Prefab{name, [name]() -> GameObject& {
                                             GameObject& dog = GameObject::Create(name);
                                             dog.AddComponent<engine::MeshRenderer>();
                                             return dog;
                                           }};
  }
  spawner.marker = marker;
  return spawner;
}

void BuildCheckpointTrack() {
  GameObject& checkpoint = Shape(std::string(TaskCheckpointName), TrackPoint(0.0f));
  auto& trigger = checkpoint.AddComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = kCheckpointSize;
  checkpoint.AddComponent<tasks::CheckpointCounter>();

  std::vector<stock::DelayedAction> reshows;
  for (const float seconds : kCheckpointReshowSeconds)
    reshows.push_back({checkpoint, stock::DelayedActionKind::Activate, seconds});
  Node("CheckpointReshow").AddComponent<stock::DelayedActionList>().actions.entries =
      engine::Array<stock::DelayedAction>(std::move(reshows));

  GameObject& track = Node("CheckpointTrack");
  engine::Array<Ref<GameObject>> waypoints(static_cast<int>(kTrackPointsX.size()));
  for (int i = 0; i < waypoints.Length(); ++i)
    waypoints[i] = Node(fmt::format("TrackPoint{}", i + 1), &track,
                        TrackPoint(kTrackPointsX[static_cast<std::size_t>(i)]));
  const engine::Quaternion alongTrack = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
  for (const Rider& rider : kRiders) {
    GameObject& object = Shape(std::string(rider.name), TrackPoint(rider.x));
    object.tag = std::string(tasks::CollectibleTag);
    object.transform().set_rotation(alongTrack);
    object.AddComponent<engine::SphereCollider>().radius = kRiderRadius;
    object.AddComponent<engine::Rigidbody>().isKinematic = true;
    auto& follower = object.AddComponent<tasks::WaypointFollower>();
    follower.waypoints = waypoints;
    follower.moveSpeed = kRiderSpeed;
    follower.stage = rider.stage;
  }
}

GameObject& BuildSpinner() {
  GameObject& spinner = Shape(std::string(TaskSpinnerName), kSpinnerPosition);
  spinner.AddComponent<engine::BoxCollider>();
  // The sound plays while it is dragged during the bathing task; the spinner switches it.
  auto& sound = AddSound(spinner, "spinner_whirr", 1.0f);
  sound.loop = true;
  sound.playOnAwake = true;
  sound.set_enabled(false);
  spinner.AddComponent<tasks::MouseDragSpinner>();
  return spinner;
}

GameObject& BuildChildGroup() {
  GameObject& group = Node(std::string(TaskChildGroupName), nullptr, kChildGroupPosition);
  Shape("ChildA", {-0.5f, 0.0f, 0.0f}, &group);
  Shape("ChildB", {0.0f, 0.5f, 0.0f}, &group);
  Shape("ChildC", {0.5f, 0.0f, 0.0f}, &group);
  group.AddComponent<tasks::ChildTransformHelper>();
  return group;
}

engine::Camera& BuildMapCamera() {
  GameObject& object = Node(std::string(TaskMapCameraName), nullptr, kMapCameraPosition);
  object.transform().set_rotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));  // looking down
  auto& camera = AddCamera(object, -1.0f);
  camera.orthographic = true;
  object.AddComponent<tasks::PinchPanCamera>();
  return camera;
}

tasks::OrbitCameraTouch& BuildLookAroundRig() {
  GameObject& rig = Node(std::string(TaskLookAroundRigName), nullptr, kLookAroundPosition);
  GameObject& view = Node("LookAroundCamera", &rig);
  view.tag = std::string(game::PlayerTag);
  AddCamera(view, -2.0f).fieldOfView = kLookAroundFieldOfView;
  auto& orbit = rig.AddComponent<tasks::OrbitCameraTouch>();
  orbit.ignoredElementA = Node("LookAroundIgnoredA").AddComponent<engine::GUIElement>();
  orbit.ignoredElementA->pixelInset = kLookAroundIgnoredA;
  orbit.ignoredElementB = Node("LookAroundIgnoredB").AddComponent<engine::GUIElement>();
  orbit.ignoredElementB->pixelInset = kLookAroundIgnoredB;
  return orbit;
}

engine::Image& BuildScreenFade() {
  GameObject& canvas = Node("FadeCanvas");
  canvas.AddComponent<engine::Canvas>();
  GameObject& fade = Node(std::string(TaskScreenFadeName), &canvas);
  auto& rect = fade.AddComponent<engine::RectTransform>();
  rect.pivot = {0.0f, 0.0f};
  rect.sizeDelta = {static_cast<float>(engine::Screen::width()),
                    static_cast<float>(engine::Screen::height())};
  auto& image = fade.AddComponent<engine::Image>();
  image.color = kClearWhite;
  image.raycastTarget = false;
  fade.AddComponent<tasks::ScreenFader>().fadeGraphic = image;
  return image;
}

// An angle of [0, 360) as one of (-180, 180].
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

std::string Degrees(float degrees) { return fmt::format("{:.1f}", Signed(degrees)); }

struct Watched {
  Ref<tasks::PrefsIndexedSpawner> spawner;
  Ref<GameObject> spinner;
  Ref<engine::Image> fade;
  Ref<GameObject> backdrop;
  Ref<GameObject> childGroup;
  Ref<engine::Camera> mapCamera;
  Ref<tasks::OrbitCameraTouch> lookAround;
  Ref<GameObject> strokeSurface;
  Ref<input::StrokeGesturePlayer> strokePlayer;
};

void BuildReport(const Watched& w) {
  auto& report = Node("SceneReport").AddComponent<StateReporter>();
  report.Watch("dog at the marker", [spawner = w.spawner] {
    const Ref<GameObject> dog = spawner->spawned;
    return dog ? fmt::format("{} at {}", dog->name, dog->transform().position().ToString()) : "none";
  });
  report.Watch(std::string(TaskSpinnerName), [spinner = w.spinner] {
    return fmt::format("turned {} degrees", Degrees(spinner->transform().localEulerAngles().y));
  });
  report.Watch(std::string(TaskScreenFadeName),
               [fade = w.fade] { return fmt::format("alpha {:.2f}", fade->color.a); });
  report.Watch(std::string(TaskBackdropName),
               [backdrop = w.backdrop] { return "scale " + backdrop->transform().localScale().ToString(); });
  report.Watch(std::string(TaskChildGroupName), [group = w.childGroup] {
    std::string text = "children";
    const engine::Transform& parent = group->transform();
    for (int i = 0; i < parent.childCount(); ++i) {
      const Ref<engine::Transform> child = parent.GetChild(i);
      text += fmt::format(" {} {}", child->gameObject().name, child->localPosition().ToString());
    }
    return text;
  });
  report.Watch(std::string(TaskMapCameraName), [camera = w.mapCamera] {
    const engine::Transform& place = camera->transform();
    return fmt::format("at {}, size {:.2f}, roll {}", place.position().ToString(), camera->orthographicSize,
                       Degrees(place.localEulerAngles().z));
  });
  report.Watch(std::string(TaskLookAroundRigName), [orbit = w.lookAround] {
    const Vector3 angles = orbit->transform().localEulerAngles();
    return fmt::format("yaw {}, pitch {}", Degrees(angles.y), Degrees(angles.x));
  });
  report.Watch(std::string(TaskStrokeSurfaceName), [surface = w.strokeSurface, player = w.strokePlayer] {
    return fmt::format("threshold {:.2f}, {}", player->matchThreshold,
                       ColourName(surface->GetComponent<engine::MeshRenderer>()->material()->color()));
  });
}

}  // namespace

void BuildTaskComponentsScene() {
  Watched watched;
  const MainView view = BuildMainView();
  watched.backdrop = view.backdrop;
  watched.strokeSurface = BuildStrokeSurface(*view.camera);
  watched.strokePlayer = view.camera->GetComponent<input::StrokeGesturePlayer>();
  watched.spawner = BuildDogSpawner();
  BuildCheckpointTrack();
  watched.spinner = BuildSpinner();
  watched.childGroup = BuildChildGroup();
  watched.mapCamera = BuildMapCamera();
  watched.lookAround = BuildLookAroundRig();
  watched.fade = BuildScreenFade();
  BuildSteeredDog();
  BuildSavedModeParts();
  // The scene's event system is made by the spawner's operation when the build ends.
  Node("ObjectSpawner").AddComponent<tasks::ObjectSpawner>();
  BuildReport(watched);
  engine::Debug::Log(fmt::format("{}{}", game::SceneBuiltLogPrefix, TaskComponentsSceneName));
}

}  // namespace scenes
