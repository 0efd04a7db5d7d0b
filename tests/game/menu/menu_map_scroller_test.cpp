// The menu backdrop's drag: the frame timeline of a one-finger drag, the mouse fallback, the
// clamps and the gates.
#include "game/menu/menu_map_scroller.h"

#include <gtest/gtest.h>

#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "platform/input/input_feed.h"
#include "platform/math/quaternion.h"
#include "platform/object/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"

namespace game {
namespace {

using engine::InputFeed;
using engine::Vector2;
using engine::Vector3;

// Camera size 32 on the 768-pixel screen: one pixel of drag moves the rig 32 * 6 / 768 = 0.25.
constexpr float kUnitsPerPixel = 0.25f;
const Vector3 kStart{200.0f, 10.0f, 150.0f};

class MenuMapScrollerTest : public ::testing::Test {
 protected:
  MenuMapScrollerTest() {
    ResetSharedState();
    engine::PlayerPrefs::SetInt(TutorialStepKey, 1);
    world.Build([&] {
      engine::GameObject& rig = world.Create("Rig");
      rig.transform().set_position(kStart);
      scroller = &rig.AddComponent<MenuMapScroller>();
      auto& camera = world.Create("Camera", &rig).AddComponent<engine::Camera>();
      camera.orthographic = true;
      camera.orthographicSize = 32.0f;
    });
    world.Step();
  }
  ~MenuMapScrollerTest() override { ResetSharedState(); }

  Vector3 Position() const { return scroller->transform().position(); }

  engine::testing::HeadlessWorld world;
  MenuMapScroller* scroller = nullptr;
};

TEST_F(MenuMapScrollerTest, FirstFrameOfATouchRecordsThenEachFrameDragsByItsMove) {
  InputFeed::TouchDown(0, {500.0f, 400.0f});
  world.Step();
  EXPECT_EQ(Position(), kStart);
  ASSERT_TRUE(scroller->dragPoints[0]);
  EXPECT_EQ(*scroller->dragPoints[0], Vector2(500.0f, 400.0f));

  InputFeed::TouchMove(0, {460.0f, 420.0f});  // 40 left, 20 up: the rig goes right and down
  world.Step();
  EXPECT_EQ(Position(), kStart + Vector3(40.0f * kUnitsPerPixel, -20.0f * kUnitsPerPixel, 0.0f));

  world.Step();  // held still: no move
  EXPECT_EQ(Position(), kStart + Vector3(10.0f, -5.0f, 0.0f));

  InputFeed::TouchUp(0);
  world.StepFrames(2);
  EXPECT_FALSE(scroller->dragPoints[0]);
  EXPECT_FALSE(scroller->dragPoints[1]);
}

TEST_F(MenuMapScrollerTest, DragFollowsTheRigsOwnAxesAndStaysInsideTheClamps) {
  scroller->transform().set_rotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));  // looking down
  InputFeed::TouchDown(0, {500.0f, 400.0f});
  world.Step();
  InputFeed::TouchMove(0, {500.0f, 380.0f});  // 20 down: local y up, which is world z here
  world.Step();
  EXPECT_NEAR(Position().z, kStart.z + 5.0f, 1e-3f);
  EXPECT_NEAR(Position().y, kStart.y, 1e-3f);

  for (const Vector2 far : {Vector2(-4000.0f, -4000.0f), Vector2(4000.0f, 4000.0f)}) {
    InputFeed::TouchMove(0, far);
    world.Step();
    const Vector3 p = Position();
    EXPECT_GE(p.x, MenuMapScroller::kMinX);
    EXPECT_LE(p.x, MenuMapScroller::kMaxX);
    EXPECT_GE(p.z, MenuMapScroller::kMinZ);
    EXPECT_LE(p.z, MenuMapScroller::kMaxZ);
    EXPECT_TRUE(p.x == MenuMapScroller::kMinX || p.x == MenuMapScroller::kMaxX);
    EXPECT_TRUE(p.z == MenuMapScroller::kMinZ || p.z == MenuMapScroller::kMaxZ);
  }
}

// With no touch the held mouse only records (the points are cleared every frame); with two or
// more touches down the mouse drags, and on the touch device it follows the primary touch.
TEST_F(MenuMapScrollerTest, MouseDragsOnlyWhileTwoOrMoreTouchesAreDown) {
  InputFeed::SetMousePosition({300.0f, 300.0f});
  InputFeed::SetMouseButton(0, true);
  world.Step();
  InputFeed::SetMousePosition({280.0f, 300.0f});
  world.Step();
  EXPECT_EQ(Position(), kStart);
  InputFeed::SetMouseButton(0, false);
  world.Step();

  InputFeed::TouchDown(0, {300.0f, 300.0f});
  InputFeed::TouchDown(1, {900.0f, 10.0f});
  world.Step();  // records the mouse, at the primary touch
  InputFeed::TouchMove(0, {280.0f, 300.0f});
  world.Step();
  EXPECT_EQ(Position(), kStart + Vector3(20.0f * kUnitsPerPixel, 0.0f, 0.0f));
}

TEST_F(MenuMapScrollerTest, NoDragBeforeTheTutorialBeginsOrWhileAnAreaIsFocused) {
  for (const bool busy : {false, true}) {
    engine::PlayerPrefs::SetInt(TutorialStepKey, busy ? 5 : 0);
    GameFlags::busy = busy;
    InputFeed::TouchDown(0, {500.0f, 400.0f});
    world.Step();
    InputFeed::TouchMove(0, {400.0f, 400.0f});
    world.Step();
    EXPECT_EQ(Position(), kStart) << "busy " << busy;
    InputFeed::TouchUp(0);
    world.Step();
  }
}

}  // namespace
}  // namespace game
