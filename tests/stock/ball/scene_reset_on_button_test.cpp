// The scene reset on the hub's button: a press in frame N reloads the scene during frame N + 1,
// exactly once, and the hub's registrations live on.
#include "stock/ball/scene_reset_on_button.h"

#include <gtest/gtest.h>

#include "platform/loop/time.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"
#include "stock/ball/ball_names.h"
#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {
namespace {

// Notes the frame of every reload, and presses the reset button in frame `pressFrame`.
int builds = 0;
// Lives outside the fixture because the scene builder captures nothing.
int lastBuildFrame = -1;

class ResetPresser : public engine::Script {
 public:
  ENGINE_COMPONENT(ResetPresser)
  static inline int pressFrame = -1;
  void Update() override {
    // The script presses and does not release, so the button is still held when the rebuilt scene
    // starts.
    if (engine::Time::frameCount() == pressFrame) VirtualInputHub::PressButton(ResetButtonName);
  }
};

class ResetTest : public ::testing::Test {
 protected:
  ResetTest() {
    VirtualInputHub::ResetForTesting();
    engine::SceneRegistry::Clear();
    builds = 0;
    // The builder runs on every load, so counting here counts loads; the first LoadScene makes it
    // 1.
    engine::SceneRegistry::Register("Course", [] {
      ++builds;
      lastBuildFrame = engine::Time::frameCount();
      engine::GameObject::Create("Reset").AddComponent<SceneResetOnButton>();
      engine::GameObject::Create("Presser").AddComponent<ResetPresser>();
    });
  }
  ~ResetTest() override {
    engine::SceneRegistry::Clear();
    VirtualInputHub::ResetForTesting();
    // No frame has the number -1, so a later test gets no press unless it asks for one.
    ResetPresser::pressFrame = -1;
  }
  engine::testing::HeadlessWorld world;
};

TEST_F(ResetTest, APressReloadsTheSceneOnceInTheNextFrame) {
  ASSERT_TRUE(world.LoadScene("Course"));
  world.StepFrames(3);
  // The count is that of the last frame run, so the next Step is the frame that presses.
  const int pressFrame = engine::Time::frameCount() + 1;
  ResetPresser::pressFrame = pressFrame;
  world.Step();
  EXPECT_EQ(builds, 1) << "not in the frame of the press";
  world.Step();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(lastBuildFrame, pressFrame + 1);
  // Ten frames with the button still down: a reset that looked at the held state would reload
  // again and again.
  world.StepFrames(10);
  EXPECT_EQ(builds, 2) << "the new scene does not see the same press";
  EXPECT_TRUE(VirtualInputHub::HasButton(ResetButtonName)) << "the hub outlives the scene";

  // The release gets a frame of its own, so the press after it is a separate one.
  VirtualInputHub::ReleaseButton(ResetButtonName);
  world.Step();
  VirtualInputHub::PressButton(ResetButtonName);
  world.StepFrames(3);
  EXPECT_EQ(builds, 3) << "a new press reloads again";
}

TEST_F(ResetTest, NoPressNoReload) {
  ASSERT_TRUE(world.LoadScene("Course"));
  world.StepFrames(30);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace stock
