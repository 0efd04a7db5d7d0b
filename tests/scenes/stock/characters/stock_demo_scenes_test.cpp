// The stock-script demonstration scenes as the program plays them: each runs 3 s under an input
// script without a warning, and the script's drags, taps and keys move its character.
#include "scenes/stock/characters/stock_demo_scenes.h"

#include <gtest/gtest.h>

#include <string>

#include "app/input_script.h"
#include "app/script_player.h"
#include "platform/input/cursor.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"
#include "stock/characters/animated_capsule_character.h"
#include "stock/virtual_input/virtual_input_hub.h"

namespace scenes {
namespace {

using engine::LogLevel;
using engine::Vector3;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 180;  // 3 s

// Walk forward (over the step and up the ramp, or up the slope), then right, then jump.
constexpr std::string_view kWalkScript = R"(# the stick is at 150 150, the jump button at 874 150
wait 0.2
drag 150 150 150 260 1.3
drag 150 150 260 150 0.5
tap 874 150
wait 0.3
key escape down
key escape up
)";

// Run forward, crouch on the way under the beam, let go of the crouch key beneath it.
constexpr std::string_view kCrouchScript = R"(wait 0.2
drag 150 150 150 260 1.6
key c down
drag 150 150 150 260 0.8
key c up
wait 0.2
)";

class StockDemoScenesTest : public ::testing::Test {
 protected:
  StockDemoScenesTest() {
    stock::VirtualInputHub::ResetForTesting();
    engine::SceneRegistry::Clear();
    RegisterScenes(StockDemoSceneTable());
  }
  ~StockDemoScenesTest() override {
    stock::VirtualInputHub::ResetForTesting();
    engine::SceneRegistry::Clear();
  }

  // Loads the scene and plays the script for 3 s of frames, as `petcare run` does.
  void Play(std::string_view scene, std::string_view script) {
    ASSERT_TRUE(world.LoadScene(std::string(scene)));
    app::InputScript parsed = app::ParseInputScript(script, "demo");
    ASSERT_TRUE(parsed.ok());
    app::ScriptPlayer player(std::move(parsed.commands), nullptr);
    for (int frame = 0; frame < kFrames; ++frame) {
      const float now = static_cast<float>((frame + 1) * static_cast<double>(kDt));
      player.Advance(static_cast<double>(now));
      world.Step(kDt);
    }
    EXPECT_TRUE(player.Finished());
    for (const auto& entry : world.log().Entries())
      if (entry.level != LogLevel::Info) ADD_FAILURE() << entry.message;
  }
  [[nodiscard]] static Vector3 PositionOf(std::string_view name) {
    return engine::GameObject::Find(name)->transform().position();
  }

  engine::testing::HeadlessWorld world;
};

TEST_F(StockDemoScenesTest, FootstepWalkerClimbsTheStepAndTheRampThenFreesTheCursor) {
  Play(FootstepWalkerDemoSceneName, kWalkScript);
  const Vector3 at = PositionOf("Walker");
  EXPECT_GT(at.z, 5.0f);  // up the ramp
  EXPECT_GT(at.x, 2.0f);  // then right
  EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Walker at"));
  EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None);
}

TEST_F(StockDemoScenesTest, RigidbodyWalkerWalksUpTheSlope) {
  Play(RigidbodyWalkerDemoSceneName, kWalkScript);
  const Vector3 at = PositionOf("Walker");
  EXPECT_GT(at.z, 8.5f);
  EXPECT_GT(at.x, 0.3f);
}

TEST_F(StockDemoScenesTest, AnimatedCharacterRunsAndCrouchesUnderTheBeamWithItsFollowerBehind) {
  Play(AnimatedCharacterDemoSceneName, kCrouchScript);
  auto& runner = *engine::GameObject::Find("Runner")->GetComponent<stock::AnimatedCapsuleCharacter>();
  EXPECT_GT(runner.transform().position().z, 3.3f);  // under the beam
  EXPECT_TRUE(runner.crouching)
      << runner.transform().position().ToString();  // the key is up, the beam overhead
  const Vector3 follower = PositionOf("Follower");
  EXPECT_LT(engine::Vector3::Distance(follower, runner.transform().position()), 3.0f);
  EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Follower at"));
}

}  // namespace
}  // namespace scenes
