// The task components scene as the program loads it: it runs without a warning, the selected
// slot's dog stands at the marker, the checkpoint counts its riders in order, a mouse drag spins
// the spinner while the press fades the screen from black, the backdrop fills the main view, and
// touches pan, pinch and turn the two touch cameras without moving the main one.
#include "scenes/tasks/task_components_scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/common/pet_care_record.h"
#include "platform/input/input_feed.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "scenes/scenes.h"
#include "tasks/cameras/orbit_camera_touch.h"
#include "tasks/collectibles/checkpoint_counter.h"
#include "tasks/collectibles/pet_spawners.h"
#include "tasks/common/task_names.h"
#include "tasks/scene/mouse_drag_spinner.h"
#include "tasks/scene/screen_fader.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::InputFeed;
using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;

// Loads the scene with `selectedSlot` stored, and runs its first frame.
void LoadTaskComponents(engine::testing::HeadlessWorld& world, int selectedSlot) {
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::SetInt(game::SelectedPetKey, selectedSlot);
  RegisterScenes();
  ASSERT_TRUE(world.LoadScene(std::string(TaskComponentsSceneName)));
  world.Step();
}

GameObject& Find(std::string_view name) {
  GameObject* object = GameObject::Find(name).Get();
  if (!object) throw std::runtime_error("no object " + std::string(name));
  return *object;
}

class TaskComponentsSceneTest : public ::testing::Test {
 protected:
  ~TaskComponentsSceneTest() override { engine::SceneRegistry::Clear(); }

  void Load() { LoadTaskComponents(world, 0); }

  void ExpectNoProblems() {
    for (const std::string& error : world.log().Messages(LogLevel::Error)) ADD_FAILURE() << error;
    for (const std::string& warning : world.log().Messages(LogLevel::Warning)) ADD_FAILURE() << warning;
  }

  engine::testing::HeadlessWorld world;
};

TEST_F(TaskComponentsSceneTest, RunsThreeSecondsWithoutAWarningWithTheBackdropFittedToTheMainView) {
  Load();
  world.RunUntil(3.0);
  ExpectNoProblems();
  EXPECT_TRUE(world.log().Contains(LogLevel::Info, "scene loaded: TaskComponents"));
  EXPECT_EQ(engine::Object::FindObjectsOfType<engine::EventSystem>().size(), 1u);
  // A 60-degree, 4:3 main camera at the origin: the view at distance 8, mirrored on x and y.
  const Vector3 scale = Find(TaskBackdropName).transform().localScale();
  EXPECT_NEAR(scale.x, -12.317f, 1e-3f);
  EXPECT_NEAR(scale.y, -9.2376f, 1e-3f);
  EXPECT_EQ(scale.z, 4.0f);
  EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Backdrop: scale (-12.3, -9.2, 4.0)"));
  // The child group visits its children and leaves them where they are.
  EXPECT_TRUE(world.log().Contains(LogLevel::Info,
                                   "ChildGroup: children ChildA (-0.5, 0.0, 0.0) ChildB (0.0, 0.5, 0.0) "
                                   "ChildC (0.5, 0.0, 0.0)"));
  EXPECT_EQ(world.log().Count(LogLevel::Info, "ChildGroup:"), 1u);
}

TEST(TaskComponentsSpawnerTest, TheSelectedSlotsDogAppearsAtTheMarker) {
  for (const int slot : {0, 4, 9}) {
    engine::testing::HeadlessWorld slotWorld;
    LoadTaskComponents(slotWorld, slot);
    const auto spawner = Find(TaskDogSpawnerName).GetComponent<tasks::PrefsIndexedSpawner>();
    ASSERT_TRUE(spawner->spawned) << slot;
    const std::string name = std::string(TaskSlotDogPrefix) + std::to_string(slot) + "(Clone)";
    EXPECT_EQ(spawner->spawned->name, name);
    const GameObject& marker = Find(TaskDogMarkerName);
    EXPECT_EQ(spawner->spawned->transform().position(), marker.transform().position());
    EXPECT_FALSE(marker.GetComponent<engine::Collider>()->enabled()) << slot;
    EXPECT_TRUE(
        slotWorld.log().Contains(LogLevel::Info, "dog at the marker: " + name + " at (-2.5, -1.0, 5.0)"));
    engine::SceneRegistry::Clear();
  }
}

TEST_F(TaskComponentsSceneTest, TheCheckpointCountsItsRidersOnlyInOrder) {
  Load();
  const engine::Ref<GameObject> checkpoint = Find(TaskCheckpointName);
  world.RunUntil(9.0);
  ExpectNoProblems();
  std::vector<std::string> lines;
  for (std::string& line : world.log().Messages(LogLevel::Info))
    if (line.starts_with(tasks::CheckpointCountLogPrefix) ||
        line.starts_with(tasks::CheckpointNumberLogPrefix))
      lines.push_back(std::move(line));
  // 2 is refused, 1 counted (hidden); shown again: 3 refused, 2 counted (hidden); shown again: 1
  // refused, 3 counted (hidden for good).
  const std::vector<std::string> expected{
      "checkpoints counted: 0", "checkpoint entered: 2", "checkpoints counted: 1", "checkpoint entered: 1",
      "checkpoints counted: 1", "checkpoint entered: 3", "checkpoints counted: 2", "checkpoint entered: 2",
      "checkpoints counted: 2", "checkpoint entered: 1", "checkpoints counted: 3", "checkpoint entered: 3"};
  EXPECT_EQ(lines, expected);
  EXPECT_FALSE(checkpoint->activeSelf());
  EXPECT_EQ(checkpoint->GetComponent<tasks::CheckpointCounter>()->count, 3);
}

TEST_F(TaskComponentsSceneTest, AMouseDragSpinsTheSpinnerAndThePressFadesTheScreenFromBlack) {
  Load();
  InputFeed::SetMousePosition(kTaskSpinnerScreenPoint);
  world.Step();
  InputFeed::SetMouseButton(0, true);
  world.Step();
  const auto fade = Find(TaskScreenFadeName).GetComponent<engine::Image>();
  EXPECT_NEAR(fade->color.a, 1.0f, 0.01f);  // black at once, then clearing
  for (int i = 1; i <= 10; ++i) {           // 100 pixels to the right: 0.3 degrees each, the other way round
    InputFeed::SetMousePosition(kTaskSpinnerScreenPoint + Vector2{10.0f * static_cast<float>(i), 0.0f});
    world.Step();
  }
  InputFeed::SetMouseButton(0, false);
  world.Step();
  EXPECT_NEAR(Find(TaskSpinnerName).transform().localEulerAngles().y, 330.0f, 1e-2f);
  EXPECT_LT(fade->color.a, 1.0f);
  world.RunFor(5.0);
  EXPECT_EQ(fade->color, (engine::Color{1.0f, 1.0f, 1.0f, 0.0f}));
  EXPECT_FALSE(tasks::ScreenFader::GetInstance()->fading);
  EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Spinner: turned -30.0 degrees"));
  EXPECT_EQ(world.log().Count(LogLevel::Info, "ScreenFade: alpha 0.00"), 2u);  // clear, then clear again
  ExpectNoProblems();
}

TEST_F(TaskComponentsSceneTest, TouchesPanPinchAndTurnTheTouchCamerasButNotTheMainOne) {
  Load();
  GameObject& map = Find(TaskMapCameraName);
  auto mapCamera = map.GetComponent<engine::Camera>();
  const Vector3 mapStart = map.transform().position();
  const Vector3 mainStart = engine::Camera::main()->transform().position();
  // One finger 100 pixels to the right: size 5 over 768 pixels moves the map camera 1.30 units
  // along its own -x (the world's -x, for a camera looking down).
  InputFeed::TouchDown(0, {300, 300});
  world.Step();
  InputFeed::TouchMove(0, {400, 300});
  world.Step();
  InputFeed::TouchUp(0);
  world.Step();
  EXPECT_NEAR(map.transform().position().x - mapStart.x, -100.0f * 5.0f / 768.0f * 2.0f, 1e-3f);
  const auto orbit = Find(TaskLookAroundRigName).GetComponent<tasks::OrbitCameraTouch>();
  EXPECT_GT(orbit->rotationX, 0.0f);  // the moving touch turned the rig to the right
  world.RunFor(0.5);
  EXPECT_TRUE(world.log().Contains(LogLevel::Info, "MapCamera: at (-1.3, 10.0, 6.0), size 5.00, roll 0.0"));
  EXPECT_TRUE(world.log().Contains(LogLevel::Info, "LookAroundRig: yaw 60.0, pitch 0.0"));
  // Two fingers spreading from 200 to 400 pixels apart halve the size (below the spinner, so the
  // press the first finger makes reaches no collider).
  InputFeed::TouchDown(0, {412, 250});
  InputFeed::TouchDown(1, {612, 250});
  world.Step();
  InputFeed::TouchMove(0, {312, 250});
  InputFeed::TouchMove(1, {712, 250});
  world.Step();
  EXPECT_NEAR(mapCamera->orthographicSize, 2.5f, 1e-4f);
  InputFeed::TouchUp(0);
  InputFeed::TouchUp(1);
  world.Step();
  EXPECT_EQ(engine::Camera::main()->transform().position(), mainStart);
  EXPECT_FALSE(Find(TaskSpinnerName).GetComponent<tasks::MouseDragSpinner>()->dragging);
  ExpectNoProblems();
}

}  // namespace
}  // namespace scenes
