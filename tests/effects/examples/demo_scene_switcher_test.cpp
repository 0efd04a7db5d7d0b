// The demonstration scenes' switcher: its labels, its frame-rate reading and the scene advance, in
// a build of three small scenes.
#include "effects/examples/demo_scene_switcher.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/input/input_feed.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::InputFeed;
using engine::SceneManager;
using engine::SceneRegistry;

// Loads small registered scenes and checks how the switcher in them fills its labels, measures the
// frame rate and moves on to the next scene. The constructor registers three builders; each load
// runs one of them, which creates a new switcher and points `switcher` at it. Open loads a scene
// and steps until the switcher is ready, and Click and PressReturn then feed it input that may
// load another scene. The scene registry and DemoSceneSwitcher::build are static, so they are
// cleared before and after each test.
class DemoSceneSwitcherTest : public testing::ParticleFixture {
 protected:
  DemoSceneSwitcherTest() {
    SceneRegistry::Clear();
    DemoSceneSwitcher::build.clear();
    // Registration order is the order of advance: First is scene 0, and Third is followed by
    // First.
    for (const char* name : {"First", "Second", "Third"})
      SceneRegistry::Register(name, [this] {
        // Runs on every load, so a pointer copied from `switcher` before a scene change does not
        // refer to the new scene's switcher.
        switcher = &world.Create("Switcher").AddComponent<DemoSceneSwitcher>();
        switcher->clickToAdvance = clickToAdvance;
        switcher->titleText = "Demo";
      });
  }
  ~DemoSceneSwitcherTest() override {
    // The registered builders hold `this`, so they must not outlive the fixture.
    SceneRegistry::Clear();
    DemoSceneSwitcher::build.clear();
  }
  std::string Active() const { return SceneManager::GetActiveScene().name; }
  // Loads `name` and steps until its switcher is ready.
  void Open(const std::string& name) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(world.LoadScene(name));
    world.StepFrames(4);
    ASSERT_TRUE(switcher->ready);
  }
  void Click() {
    InputFeed::SetMouseButton(0, true);
    // One frame with the button down and one with it up, so that a following click counts as a new
    // press.
    world.Step();
    InputFeed::SetMouseButton(0, false);
    world.Step();
  }
  void PressReturn() {
    InputFeed::SetKey(engine::KeyCode::Return, true);
    world.Step();
    InputFeed::SetKey(engine::KeyCode::Return, false);
    world.Step();
  }

  DemoSceneSwitcher* switcher = nullptr;
  // Read when a scene is built, so a test has to change it before calling Open.
  bool clickToAdvance = true;
};

TEST_F(DemoSceneSwitcherTest, TheStartRoutineFillsTheTextsAfterThreeFrames) {
  ASSERT_TRUE(world.LoadScene("Second"));
  // Held down through all three frames, so the switcher has every chance to react too early.
  InputFeed::SetMouseButton(0, true);
  world.StepFrames(3);
  EXPECT_FALSE(switcher->ready);
  EXPECT_EQ(switcher->deviceText, DeviceTextPlaceholder);
  EXPECT_EQ(Active(), "Second") << "a click before the start routine has run does nothing";
  // Released before the frame that makes the switcher ready; otherwise the held button could blur
  // what that frame shows.
  InputFeed::SetMouseButton(0, false);
  world.Step();
  EXPECT_TRUE(switcher->ready);
  EXPECT_EQ(switcher->titleText, "Demo - Particle Engine 1.0");
  EXPECT_EQ(switcher->sceneText, "Second scene");
  EXPECT_NE(switcher->deviceText.find("headless\nheadless processor ("), std::string::npos);
  EXPECT_NE(switcher->deviceText.find("1024 x 768 pixels"), std::string::npos);
}

TEST_F(DemoSceneSwitcherTest, AtThirtyFramesASecondTheReadingIsAboutThirtyTwiceASecond) {
  Open("First");
  int readings = 0;
  float last = switcher->accumulatedTime;
  for (int frame = 0; frame < 60; ++frame) {
    world.Step(1.0f / 30.0f);
    // The accumulated time grows each frame and falls only when a reading is taken, so each drop
    // counts one reading.
    if (switcher->accumulatedTime < last) ++readings;
    last = switcher->accumulatedTime;
  }
  // Sixty frames of 1/30 s make 2 s, room for four half-second readings; where the first one falls
  // depends on the time left over from Open.
  EXPECT_GE(readings, 3);
  EXPECT_LE(readings, 4);
  EXPECT_NEAR(switcher->framesPerSecond, 30.0f, 2.5f);
  EXPECT_LT(switcher->accumulatedTime, 0.5f + 1.0f / 30.0f) << "the surplus is carried";
  EXPECT_LE(switcher->minFramesPerSecond, switcher->framesPerSecond);
  EXPECT_GE(switcher->maxFramesPerSecond, switcher->framesPerSecond);
  EXPECT_LT(switcher->minFramesPerSecond, 9999.0f);
  EXPECT_EQ(switcher->frameRateText.rfind("FPS: ", 0), 0u);
}

TEST_F(DemoSceneSwitcherTest, ClicksTouchesAndReturnAdvanceAndTheLastSceneWrapsToTheFirst) {
  Open("Second");
  Click();
  EXPECT_EQ(Active(), "Third");
  // The new scene's switcher ignores input until its start routine has run, so each advance needs
  // these frames before the next.
  world.StepFrames(4);
  Click();
  EXPECT_EQ(Active(), "First") << "the last scene is followed by scene 0";
  world.StepFrames(4);
  InputFeed::TouchDown(0, {100, 100});
  world.Step();
  EXPECT_EQ(Active(), "Second");
  // The touch is still down when the new switcher becomes ready after four frames. An advance on
  // any held touch would leave Second within these 30 frames.
  world.StepFrames(30);
  EXPECT_EQ(Active(), "Second") << "a touch resting on the screen advances once";
  InputFeed::TouchUp(0);
  world.StepFrames(2);
  PressReturn();
  EXPECT_EQ(Active(), "Third");
}

TEST_F(DemoSceneSwitcherTest, WithoutClickToAdvanceOnlyReturnAdvances) {
  clickToAdvance = false;
  Open("First");
  Click();
  InputFeed::TouchDown(0, {100, 100});
  world.StepFrames(2);
  InputFeed::TouchUp(0);
  world.StepFrames(2);
  EXPECT_EQ(Active(), "First");
  // Both go down in the same frame, and the step must lead from First to Second, not on to Third.
  InputFeed::SetMouseButton(0, true);
  InputFeed::SetKey(engine::KeyCode::Return, true);
  world.Step();
  InputFeed::SetMouseButton(0, false);
  InputFeed::SetKey(engine::KeyCode::Return, false);
  world.Step();
  EXPECT_EQ(Active(), "Second") << "one scene for a click and Return together";
}

TEST_F(DemoSceneSwitcherTest, ADemonstrationBuildIsSteppedThroughInItsOwnOrder) {
  // In registration order First would lead to Second; this list sends it to Third, so the steps
  // below can only come from the list.
  DemoSceneSwitcher::build = {"Third", "Second"};
  Open("First");
  PressReturn();
  EXPECT_EQ(Active(), "Third") << "a scene outside the build goes to its first";
  world.StepFrames(4);
  PressReturn();
  EXPECT_EQ(Active(), "Second");
  world.StepFrames(4);
  // Second is the last entry of the list, so the advance wraps to its first.
  PressReturn();
  EXPECT_EQ(Active(), "Third");
}

TEST_F(DemoSceneSwitcherTest, TheLabelListsEachSystemWithItsModeAndTheTotals) {
  Open("First");
  struct Case {
    const char* name;
    ParticleSourceMode mode;
    // Script mode has two labels: "event target" when the system has event senders, "script" when
    // it has none.
    bool hasSender;
    const char* line;
  };
  const Case cases[] = {
      {"Pic", ParticleSourceMode::State, false, "Pic: 10 - state\n"},
      {"Beam", ParticleSourceMode::Transform, false, "Beam: 10 - transform\n"},
      {"Mesh", ParticleSourceMode::MeshSource, false, "Mesh: 10 - mesh\n"},
      {"Skin", ParticleSourceMode::SkinnedMeshSource, false, "Skin: 10 - skinned mesh\n"},
      {"Free", ParticleSourceMode::Script, false, "Free: 10 - script\n"},
      {"Fed", ParticleSourceMode::Script, true, "Fed: 10 - event target\n"},
      {"Brush", ParticleSourceMode::Paint, false, "Brush: 10 - paint\n"},
      {"Lamp", ParticleSourceMode::Projection, false, "Lamp: 10 - projection\n"},
  };
  std::string expected;
  for (const Case& c : cases) {
    ParticleEngineSystem& s = MakeSystem(10, 1.0f);
    s.gameObject().name = c.name;
    s.sourceMode = c.mode;
    // The system is its own sender here because the label only needs the list not to be empty.
    if (c.hasSender) s.eventSenders.push_back(&s);
    switcher->systems.push_back(&s);
    expected += c.line;
  }
  // Called directly, so the result does not depend on the timed rebuild.
  switcher->BuildLabel();
  EXPECT_EQ(switcher->systemsText, expected);
  EXPECT_EQ(switcher->totalsText, "Total: 80 particles in 8 systems");

  // An empty reference at index 1 comes right after Pic. The build goes through the list in order,
  // so Pic is written and counted before the throw and the seven systems behind the gap are not
  // reached.
  switcher->systems.insert(switcher->systems.begin() + 1, engine::Ref<ParticleEngineSystem>());
  EXPECT_THROW(switcher->BuildLabel(), engine::MissingReferenceError);
  EXPECT_EQ(switcher->systemsText, "Pic: 10 - state\n") << "the texts stay as far as they were built";
  EXPECT_EQ(switcher->systemCount, 1);
}

TEST_F(DemoSceneSwitcherTest, TheLabelIsRebuiltEverySecondOfGameTime) {
  Open("First");
  ParticleEngineSystem& s = MakeSystem(10, 1.0f);
  switcher->systems.push_back(&s);
  // Slightly over a second, so that one rebuild is sure to fall inside the run.
  world.RunFor(1.05);
  EXPECT_EQ(switcher->totalsText, "Total: 10 particles in 1 systems");
  // Changing the count alone does not touch the label; the new total appears with the next
  // rebuild.
  s.particleCount = 25;
  world.RunFor(1.0);
  EXPECT_EQ(switcher->totalParticles, 25);
}

}  // namespace
}  // namespace effects
