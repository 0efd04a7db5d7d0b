// The drag spinner: a press on its collider starts the spin, mouse right or up turns it the same
// way, and only the bathing task switches its sound.
#include "tasks/scene/mouse_drag_spinner.h"

#include <gtest/gtest.h>

#include "game/common/pet_care_record.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input_feed.h"
#include "platform/object/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"
#include "platform/testing/headless_world.h"

namespace tasks {
namespace {

using engine::InputFeed;
using engine::Vector2;

// The toy is a 4-unit box centred 10 units down the camera's view axis, so a pointer at centre
// meets it and one at {5, 5} misses. Every input helper changes the feed and then steps one frame,
// so that the script sees the change.
class MouseDragSpinnerTest : public ::testing::Test {
 protected:
  MouseDragSpinnerTest() {
    auto& camera = world.Create("Main Camera");
    camera.tag = std::string(engine::kMainCameraTag);
    camera.AddComponent<engine::Camera>();
    auto& toy = world.Create("Toy");
    toy.transform().set_position({0, 0, 10});
    toy.AddComponent<engine::BoxCollider>().size = {4, 4, 4};
    sound = toy.AddComponent<engine::AudioSource>();
    spinner = toy.AddComponent<MouseDragSpinner>();
    spinner->sensitivity = 2.0f;  // replaced at start
    InputFeed::SetMousePosition(centre);
    world.Step();
  }
  void Press() {
    InputFeed::SetMouseButton(0, true);
    world.Step();
  }
  // Adds to the fixture's own mouse field, not to the feed's current position. After a test has
  // set the feed directly, the pointer would jump back to mouse plus delta.
  void MoveBy(Vector2 delta) {
    mouse += delta;
    InputFeed::SetMousePosition(mouse);
    world.Step();
  }
  void Release() {
    InputFeed::SetMouseButton(0, false);
    world.Step();
  }
  // Euler angles read here lie between 0 and 360, so a turn of -3 degrees comes back as 357.
  [[nodiscard]] float Turn() const { return spinner->transform().localEulerAngles().y; }

  const Vector2 centre{512, 384};
  // Copies centre, so it has to stay declared below it: members are initialised in declaration
  // order.
  Vector2 mouse = centre;
  engine::testing::HeadlessWorld world;
  engine::Ref<engine::AudioSource> sound;
  engine::Ref<MouseDragSpinner> spinner;
};

TEST_F(MouseDragSpinnerTest, ADragOnTheObjectSpinsItAndOppositeOffsetsCancel) {
  Press();
  EXPECT_TRUE(spinner->dragging);
  EXPECT_EQ(spinner->sensitivity, 0.3f);
  // The offsets sum to 10 - 10 = 0 and give no turn, while the next move gives 10 * 0.3 = 3
  // degrees.
  MoveBy({10, -10});  // right and down by the same amount
  EXPECT_NEAR(Turn(), 0.0f, 1e-4f);
  MoveBy({10, 0});  // right: -3 degrees
  EXPECT_NEAR(Turn(), 357.0f, 1e-3f);
  MoveBy({0, 10});  // up: the same way
  EXPECT_NEAR(Turn(), 354.0f, 1e-3f);
  Release();
  EXPECT_FALSE(spinner->dragging);
  // The button is up, so even a move of 50 leaves the last angle in place.
  MoveBy({50, 0});
  EXPECT_NEAR(Turn(), 354.0f, 1e-3f);
}

TEST_F(MouseDragSpinnerTest, APressBesideTheObjectDoesNotDragAndAReleaseAnywhereEndsTheDrag) {
  InputFeed::SetMousePosition({5, 5});
  Press();
  EXPECT_FALSE(spinner->dragging);
  Release();
  InputFeed::SetMousePosition(centre);
  Press();
  InputFeed::SetMousePosition({5, 5});  // off the object
  Release();
  EXPECT_FALSE(spinner->dragging);
}

TEST_F(MouseDragSpinnerTest, OnlyTheBathingTaskSwitchesTheSound) {
  Press();
  MoveBy({10, 0});
  Release();
  EXPECT_TRUE(sound->enabled());  // untouched outside bathing
  engine::PlayerPrefs::SetInt(game::BathingModeKey, 1);
  // Switched off by hand first, so that the enabled state seen during the next drag can only come
  // from the drag.
  sound->set_enabled(false);
  Press();
  MoveBy({10, 0});
  EXPECT_TRUE(sound->enabled());
  Release();
  EXPECT_FALSE(sound->enabled());
}

TEST_F(MouseDragSpinnerTest, InBathingWithoutASoundTheDragStillStartsButEachFrameErrs) {
  engine::PlayerPrefs::SetInt(game::BathingModeKey, 1);
  // Removed after start-up has run, so the script meets the missing source during its update.
  engine::Object::DestroyImmediate(sound);
  Press();
  MoveBy({10, 0});
  EXPECT_GE(world.log().Count(engine::LogLevel::Error, "AudioSource"), 1u);
  EXPECT_NEAR(Turn(), 0.0f, 1e-4f);  // the update ended before the turn
}

}  // namespace
}  // namespace tasks
