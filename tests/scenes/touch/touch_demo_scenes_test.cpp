// The demonstration scenes as the program loads them: each runs without errors, and reacts to
// scripted taps, drags, pinches, twists, strokes and the joystick.
#include "scenes/touch/touch_demo_scenes.h"

#include <gtest/gtest.h>

#include <string>

#include "input/demos/demo_names.h"
#include "input/gestures/touch_gesture_engine.h"
#include "input/stroke_player/stroke_gesture_player.h"
#include "input/virtual_controls/control_messages.h"
#include "input/virtual_controls/virtual_joystick.h"
#include "input/virtual_screen/control_event.h"
#include "input/virtual_screen/gui_scaler.h"
#include "platform/gui/gui_coordinates.h"
#include "platform/input/input_feed.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::InputFeed;
using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;

// Loads the demonstration scenes into a headless world and plays scripted input at them, one frame
// at a time. Helpers set finger or mouse state through InputFeed and then step the world, so a
// gesture is a row of states with a frame between them. The results are read from the objects'
// transforms, materials and names, with positions turned into pixels through the loaded scene's
// main camera. The registries behind gestures, controls, resources and scenes are static, so the
// fixture clears them around each test. Every test that scripts input ends by requiring an empty
// count from Problems().
constexpr float kDt = 0.0625f;  // 16 frames a second

class DemoScenesTest : public ::testing::Test {
 protected:
  // Reset comes first because it also clears the scene registry; after RegisterScenes it would
  // drop the table just added. The world member already exists when this body runs.
  DemoScenesTest() {
    Reset();
    RegisterScenes(TouchDemoSceneTable());
  }
  ~DemoScenesTest() override { Reset(); }
  // The state cleared here is shared by the whole process, so it is cleared at both ends of a
  // test: nothing is inherited and nothing is left behind.
  static void Reset() {
    input::ResetGesturesForTests();
    input::ResetGuiScalerForTests();
    input::ResetVirtualControlsForTests();
    engine::Resources::Clear();
    engine::SceneRegistry::Clear();
  }

  // A failed ASSERT returns only from this helper, not from the test that called it. The one frame
  // lets the scene run before a test looks up its objects.
  void Load(std::string_view name) {
    ASSERT_TRUE(world.LoadScene(std::string(name)));
    world.Step(kDt);
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kDt);
  }
  // The name must belong to a live object, as the result of Find is dereferenced directly.
  [[nodiscard]] static GameObject& Named(std::string_view name) { return *GameObject::Find(name); }
  // Where the object's centre is on the screen.
  [[nodiscard]] static Vector2 ScreenOf(const GameObject& object) {
    // Needs a loaded scene with a main camera. The point's z is dropped because a touch has only x
    // and y.
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(object.transform().position());
    return {s.x, s.y};
  }
  // Two fingers `apart` pixels apart horizontally around `centre`.
  void PairDown(Vector2 centre, float apart) {
    // Finger 1 is the right one and finger 2 the left: 60 apart means +30 and -30 from the centre.
    // Both land before the step, so they arrive in the same frame; PairMove must keep this order
    // of fingers.
    InputFeed::TouchDown(1, {centre.x + apart / 2, centre.y});
    InputFeed::TouchDown(2, {centre.x - apart / 2, centre.y});
    world.Step(kDt);
  }
  void PairMove(Vector2 first, Vector2 second) {
    InputFeed::TouchMove(1, first);
    InputFeed::TouchMove(2, second);
    world.Step(kDt);
  }
  void PairUp() {
    InputFeed::TouchUp(1);
    InputFeed::TouchUp(2);
    world.Step(kDt);
  }
  // Down and up fall in separate frames, then ten idle frames (0.625 s) pass before the caller
  // looks at the scene or taps again.
  void Tap(Vector2 at) {
    InputFeed::TouchDown(1, at);
    world.Step(kDt);
    InputFeed::TouchUp(1);
    world.Step(kDt);
    Steps(10);
  }
  [[nodiscard]] std::size_t Problems() {
    return world.log().Count(LogLevel::Error) + world.log().Count(LogLevel::Warning);
  }

  engine::testing::HeadlessWorld world;
};

TEST_F(DemoScenesTest, EverySceneRunsAFewSecondsWithoutErrors) {
  for (std::string_view name : {TouchDemoMenuSceneName, TouchPhysicsDemoSceneName,
                                TouchManipulateDemoSceneName, TouchPairDemoSceneName, TouchLayerDemoSceneName,
                                StrokeGestureDemoSceneName, JoystickDemoSceneName, ButtonDemoSceneName}) {
    SCOPED_TRACE(name);
    // Cleared before the load, so messages written while loading count too and are reported under
    // this scene's trace.
    world.log().Clear();
    Load(name);
    // 48 frames of 1/16 s make 3 seconds.
    Steps(48);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, name);
    // The stroke scene is the one scene excused from having a gesture engine.
    EXPECT_TRUE(input::TouchGestureEngine::instance || name == StrokeGestureDemoSceneName);
    for (const auto& entry : world.log().Entries())
      if (entry.level != LogLevel::Info) ADD_FAILURE() << entry.message;
  }
}

TEST_F(DemoScenesTest, BackButtonLeadsToTheMenu) {
  Load(TouchPairDemoSceneName);
  // GUI y runs down from the top, so 725 of 768 lies 43 pixels above the bottom edge in screen
  // coordinates.
  const Vector2 back = engine::ScreenPointFromGui({512, 725});  // the button's centre on 1024 x 768
  InputFeed::SetMousePosition(back);
  InputFeed::SetMouseButton(0, true);
  world.Step(kDt);
  InputFeed::SetMouseButton(0, false);
  world.Step(kDt);
  // The second frame after the release leaves room for a scene change requested during the first.
  world.Step(kDt);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, TouchDemoMenuSceneName);
  EXPECT_EQ(Problems(), 0u);
}

TEST_F(DemoScenesTest, MenuSceneTurnsItsCameraWithASwipe) {
  Load(TouchDemoMenuSceneName);
  InputFeed::TouchDown(1, {500, 300});
  world.Step(kDt);
  for (float x : {530.0f, 545.0f, 560.0f}) {  // 60 pixels: 60 degrees to the right
    InputFeed::TouchMove(1, {x, 300});
    world.Step(kDt);
  }
  // For a level camera that began facing +z, forward.x is the sine of the yaw: 60 degrees gives
  // 0.87, and 0.5 is passed at 30, so part of the swipe may be spent on recognising it.
  EXPECT_GT(engine::Camera::main()->transform().forward().x, 0.5f);
  EXPECT_EQ(Problems(), 0u);
}

TEST_F(DemoScenesTest, PairSceneReactsToPinchTwistAndTap) {
  Load(TouchPairDemoSceneName);
  GameObject& pinch = Named("Pinch");
  const Vector2 p = ScreenOf(pinch);
  PairDown(p, 60);
  // The fingers go from 60 to 120 pixels apart around the same centre, so this is a pure pinch.
  PairMove({p.x + 60, p.y}, {p.x - 60, p.y});
  EXPECT_GT(pinch.transform().localScale().x, 1.7f);
  PairUp();
  // The larger scale lasts only as long as the fingers are down; lifting them restores exactly
  // 1.7.
  EXPECT_EQ(pinch.transform().localScale(), Vector3(1.7f, 1.7f, 1.7f));
  Steps(10);

  GameObject& twist = Named("Twist");
  const Vector2 t = ScreenOf(twist);
  PairDown(t, 80);
  // The factors are the cosine and sine of 15 degrees on a radius of 40. The fingers stay 80
  // pixels apart around the same centre, so only their angle changes and no pinch is mixed in.
  PairMove({t.x + 40 * 0.9659258f, t.y + 40 * 0.25881904f}, {t.x - 40 * 0.9659258f, t.y - 40 * 0.25881904f});
  EXPECT_NEAR(twist.transform().eulerAngles().z, 15.0f, 0.1f);
  PairUp();
  EXPECT_EQ(twist.transform().rotation(), engine::Quaternion::identity);
  Steps(10);

  GameObject& tapped = Named("Tap");
  const engine::Color before = tapped.GetComponent<engine::Renderer>()->material()->color();
  // Two fingers down and up again with no move between them make the two-finger tap.
  PairDown(ScreenOf(tapped), 60);
  PairUp();
  EXPECT_NE(tapped.GetComponent<engine::Renderer>()->material()->color(), before);
  EXPECT_EQ(Problems(), 0u);
}

TEST_F(DemoScenesTest, PhysicsSceneMarksATappedBallAndSpawnsOnEmptySpace) {
  Load(TouchPhysicsDemoSceneName);
  Steps(16);  // the balls settle on the floor
  GameObject& ball = Named("Ball1");
  // The screen point is worked out once, before the finger lands, so the ball must be at rest by
  // now or the tap could miss it.
  Tap(ScreenOf(ball));
  EXPECT_TRUE(ball.transform().Find(input::TapChildName));
  Tap({512, 700});
  EXPECT_TRUE(GameObject::Find("SpawnBall(Clone)"));
  EXPECT_EQ(Problems(), 0u);
}

TEST_F(DemoScenesTest, ManipulateSceneDragsTheCardWithOneFinger) {
  Load(TouchManipulateDemoSceneName);
  GameObject& card = Named("Card");
  const Vector2 c = ScreenOf(card);
  InputFeed::TouchDown(1, c);
  world.Step(kDt);
  // The first 40 pixels only start the drag and the card is held from there, so 120 pixels of
  // finger travel move it 120 - 40 = 80.
  for (float dx : {40.0f, 80.0f, 120.0f}) {
    InputFeed::TouchMove(1, {c.x + dx, c.y});
    world.Step(kDt);
  }
  EXPECT_NEAR(ScreenOf(card).x, c.x + 80.0f, 0.5f);  // from the grab at the drag's start
  EXPECT_EQ(Problems(), 0u);
}

// The surface sets its template once; every stroke is scored against it.
TEST_F(DemoScenesTest, StrokeSceneScoresEveryStrokeAgainstItsTemplate) {
  Load(StrokeGestureDemoSceneName);
  GameObject& surface = Named("Surface");
  const auto color = [&] { return surface.GetComponent<engine::Renderer>()->material()->color(); };
  // The pointer is placed before the button goes down, so the press lands on the first point; each
  // further point gets its own frame. The list must not be empty.
  const auto stroke = [&](const std::vector<Vector2>& points) {
    InputFeed::SetMousePosition(points.front());
    InputFeed::SetMouseButton(0, true);
    world.Step(kDt);
    for (std::size_t i = 1; i < points.size(); ++i) {
      InputFeed::SetMousePosition(points[i]);
      world.Step(kDt);
    }
    InputFeed::SetMouseButton(0, false);
    world.Step(kDt);
  };
  std::vector<Vector2> v;
  for (int i = 0; i <= 10; ++i)
    v.push_back({300.0f + 20.0f * static_cast<float>(i), 600.0f - 40.0f * static_cast<float>(i)});
  // Starts at 1 because the first loop already added the corner at (500, 200), which would
  // otherwise appear twice.
  for (int i = 1; i <= 10; ++i)
    v.push_back({500.0f + 20.0f * static_cast<float>(i), 200.0f + 40.0f * static_cast<float>(i)});
  std::vector<Vector2> line;
  for (int i = 0; i <= 12; ++i) line.push_back({200.0f + 50.0f * static_cast<float>(i), 400.0f});

  stroke(v);
  EXPECT_EQ(color(), engine::Color::green);
  stroke(line);
  EXPECT_EQ(color(), engine::Color::red);
  // Green after red shows that the failed line neither replaced the template nor left the surface
  // stuck at red.
  stroke(v);
  EXPECT_EQ(color(), engine::Color::green);
  EXPECT_EQ(Problems(), 0u);
}

TEST_F(DemoScenesTest, JoystickSceneMovesTheCubeWithTheStick) {
  Load(JoystickDemoSceneName);
  const auto& stick = *Named(input::MoveJoystickName).GetComponent<input::VirtualJoystick>();
  // The zone's centre in screen pixels (the virtual screen is the real one at 1024 x 768).
  const Vector2 centre{stick.zoneRect.center().x, 768.0f - stick.zoneRect.center().y};
  GameObject& cube = Named("Mover");
  InputFeed::TouchDown(1, centre);
  world.Step(kDt);
  InputFeed::TouchMove(1, {centre.x + 80, centre.y});
  // The finger stays where the feed last put it, so one move holds the stick over for all 8
  // frames, half a second.
  Steps(8);
  EXPECT_GT(cube.transform().position().x, 0.5f);
  InputFeed::TouchUp(1);
  world.Step(kDt);
  EXPECT_EQ(Problems(), 0u);
}

}  // namespace
}  // namespace scenes
