// The stock utility demonstrations as the program runs them: each scene plays 3 s of an input
// script without a warning, and does what its script asks.
#include "scenes/stock/utilities/stock_utility_scenes.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "app/input_script.h"
#include "app/script_player.h"
#include "platform/object/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_log.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/event_system.h"
#include "stock/route/route_progress_tracker.h"
#include "stock/virtual_input/virtual_input_hub.h"
#include "stock/water/reflective_water.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::LogLevel;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kThreeSeconds = 180;

// The scene registry and the input hub are static and outlast a test, so both are reset before and
// after each one. The `world` member is built before the constructor's body and destroyed after
// the destructor's, so it is alive during both resets.
class StockUtilityScenesTest : public ::testing::Test {
 protected:
  StockUtilityScenesTest() {
    engine::SceneRegistry::Clear();
    stock::ReflectiveWater::isRendering = false;
    stock::VirtualInputHub::ResetForTesting();
    RegisterScenes(StockUtilitySceneTable());
  }
  ~StockUtilityScenesTest() override {
    engine::SceneRegistry::Clear();
    stock::VirtualInputHub::ResetForTesting();
  }

  // Loads the scene and plays `script` on it for 3 s, as `petcare run --script` does.
  void Play(std::string_view scene, std::string_view script) {
    // A failed ASSERT leaves only Play; the calling test still goes on to its own checks.
    ASSERT_TRUE(world.LoadScene(std::string(scene)));
    app::InputScript parsed = app::ParseInputScript(script, "demo.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.errors.front();
    app::ScriptPlayer player(std::move(parsed.commands),
                             [](const std::string& name) { return engine::EventSystem::Click(name); });
    for (int frame = 0; frame < kThreeSeconds; ++frame) {
      // The time is multiplied out from the frame number, so rounding does not pile up over the
      // 180 frames.
      player.Advance((frame + 1) * static_cast<double>(kDt));
      world.Step(kDt);
    }
    // The waits of a script must fit into the 3 s, or commands are left over and this fails.
    EXPECT_TRUE(player.Finished());
    // The whole log is read, so entries from before Play count as well unless the test clears
    // them.
    for (const auto& entry : world.log().Entries())
      if (entry.level != LogLevel::Info) ADD_FAILURE() << entry.message;
  }
  // Only for objects that must be there, as the result of Find is dereferenced unchecked; tests
  // for absence call Find themselves.
  [[nodiscard]] static GameObject& Named(std::string_view name) { return *GameObject::Find(name); }

  engine::testing::HeadlessWorld world;
};

TEST_F(StockUtilityScenesTest, TheCarsLapTheSquareAndTheButtonSwitchesThem) {
  // The waits add up, so the clicks fall at 1.0, 2.0 and 2.5 s and the last one has half a second
  // to take effect.
  Play(RouteTrackerDemoSceneName,
       "wait 1\n"
       "click NextCar\n"
       "wait 1\n"
       "click NextCar\n"
       "wait 0.5\n"
       "click NextCar\n");
  EXPECT_FALSE(GameObject::Find("Smooth car"));
  auto& waypointCar = Named("Waypoint car");
  auto tracker = waypointCar.GetComponent<stock::RouteProgressTracker>();
  EXPECT_GE(tracker->progressNum, 1) << "the waypoint car has reached its first waypoint";
  EXPECT_FALSE(GameObject::Find("Start banner")) << "hidden after 1.5 s";
  EXPECT_FALSE(GameObject::Find("Get ready sign"));
  EXPECT_TRUE(GameObject::Find("Get ready text")) << "let go before its parent went";
  EXPECT_TRUE(GameObject::Find("Touch hint"));
  // By the times in the message the smoke is gone by 1.2 + 1 = 2.2 s, within the 3 s played.
  EXPECT_FALSE(GameObject::Find("Start smoke")) << "its puffs stopped within 1.2 s and died 1 s later";
  EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Stopping particle effect on Start smoke"));
  EXPECT_FALSE(GameObject::Find("Keyboard hint"));
  EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Demo scene ready: RouteTrackerDemo"));
}

TEST_F(StockUtilityScenesTest, TheWaterShowsInBothCamerasAndTheDraggedCrateComesBack) {
  // The scene is loaded here only to learn where the crate lies on the screen. Play loads it
  // again, and the script relies on crate and camera standing in the same places then.
  ASSERT_TRUE(world.LoadScene(std::string(WaterDemoSceneName)));
  world.Step(kDt);
  const auto main = engine::Camera::main();
  const engine::Vector3 crate = main->WorldToScreenPoint(Named("Crate").transform().position());
  // {0} and {1} are the crate's screen point and {2} lies 60 pixels to its right: a crate at x 400
  // is dragged to 460. The waits come to 1.7 s, which leaves 1.3 s after the reset click.
  const std::string script = fmt::format(
      "wait 0.5\n"
      "mouse {0} {1} down\n"
      "wait 0.5\n"
      "mouse {2} {1} move\n"
      "wait 0.5\n"
      "mouse {2} {1} up\n"
      "wait 0.2\n"
      "click ResetCrates\n",
      crate.x, crate.y, crate.x + 60);
  // Both logs are emptied so that the first load cannot satisfy the checks below.
  world.log().Clear();
  engine::RenderLog::Clear();
  Play(WaterDemoSceneName, script);

  EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Crate is back"));
  EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Buoy is back"));
  EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Water hidden views: 4"));
  const auto& water = *Named("Water").GetComponent<stock::ReflectiveWater>();
  EXPECT_EQ(water.reflectionCameraByCamera.size(), 2u) << "one reflection camera per drawing camera";
  // The map only shows that the reflection cameras exist; their entries in the render log show
  // that they drew.
  int reflections = 0;
  for (const auto& record : engine::RenderLog::Records())
    if (record.cameraName.starts_with("WaterReflectionCamera")) ++reflections;
  EXPECT_GT(reflections, 0);
  // Set at yaw -50 (310); the mouse left of the middle turns it further left.
  EXPECT_LT(Named("Side camera").transform().eulerAngles().y, 308.0f) << "turned by the mouse";

  // Loading the scene again frees the old water's textures and hidden cameras with it.
  engine::SceneManager::LoadScene(std::string(WaterDemoSceneName));
  world.StepFrames(3, kDt);
  // Still four, the number of hidden views logged above; markers left from the old water would
  // raise it.
  EXPECT_EQ(engine::Object::FindObjectsOfType<stock::WaterViewMarker>().size(), 4u);
  // Play checked the log only up to its own end, so this covers the reload.
  EXPECT_EQ(world.log().Count(LogLevel::Error) + world.log().Count(LogLevel::Warning), 0u);
}

TEST_F(StockUtilityScenesTest, TheBallRollsOnTheButtonsAndTheResetButtonReloadsTheCourseOnce) {
  // Forward is held from 0.2 to 1.2 s, Jump from 1.2 to 1.5 s and Reset from 2.0 to 2.1 s.
  Play(RollingBallDemoSceneName,
       "wait 0.2\n"
       "touch 1 began 160 200\n"  // Forward
       "wait 1\n"
       "touch 1 ended 160 200\n"
       "touch 2 began 920 120\n"  // Jump, held
       "wait 0.3\n"
       "touch 2 ended 920 120\n"
       "wait 0.5\n"
       "touch 3 began 920 700\n"  // Reset
       "wait 0.1\n"
       "touch 3 ended 920 700\n");
  // One line comes from Play's load and one from the reset. The button is held for about six
  // frames, so a reload on each of them would give more than two.
  EXPECT_EQ(world.log().Count(LogLevel::Info, "Demo scene ready: RollingBallDemo"), 2u)
      << "loaded, then reset once";
  const auto reports = world.log().Messages(LogLevel::Info);
  // The reset has put the ball back by now, so its roll can be seen only in the logged positions;
  // any but the resting one counts.
  bool rolledForward = false;
  for (const std::string& line : reports)
    if (line.starts_with("Ball at") && line != "Ball at (0.0, 0.5, 0.0)") rolledForward = true;
  EXPECT_TRUE(rolledForward);
  const auto ball = GameObject::Find("Ball");
  ASSERT_TRUE(ball);
  EXPECT_LT(ball->transform().position().z, 1.0f) << "back at the start after the reset";
}

}  // namespace
}  // namespace scenes
