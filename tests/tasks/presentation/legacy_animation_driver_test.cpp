// The legacy animation driver: its switch, the waypoint of the selected slot, and arrival draws
// that always pick a waypoint, so the walk never stops for good.
#include "tasks/presentation/legacy_animation_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/common/pet_care_record.h"
#include "platform/animation/animation.h"
#include "platform/object/transform.h"
#include "platform/prefs/player_prefs.h"
#include "platform/testing/headless_world.h"
#include "tasks/presentation/presentation_names.h"

namespace tasks {
namespace {

using engine::PlayerPrefs;
using engine::Vector3;

// Comparing whole sets catches a state that should not be drawn as well as one that is missing.
// With at most six outcomes, 400 draws make it very unlikely that a possible state fails to turn
// up. State 17 can be drawn only from 16.
TEST(LegacyAnimationDriverDrawTest, ArrivalsDrawWholeStatesThatSelectAWaypoint) {
  engine::testing::HeadlessWorld world;
  for (const int from : {1, 12, 13, 14, 15, 16, 17}) {
    std::set<int> drawn;
    for (int i = 0; i < 400; ++i) drawn.insert(LegacyAnimationDriver::DrawNextState(from));
    const std::set<int> expected =
        from == 16 ? std::set<int>{12, 13, 14, 15, 16, 17} : std::set<int>{12, 13, 14, 15, 16};
    EXPECT_EQ(drawn, expected) << from;
  }
}

class LegacyAnimationDriverTest : public ::testing::Test {
 protected:
  // The waypoints stand on a circle of radius 8 around the origin, 0.37 radians apart. The last
  // one is at 16 x 0.37 = 5.92, just short of a full turn of about 6.28, so no two share a place
  // and the dog starts equally far from each.
  LegacyAnimationDriverTest() {
    auto& route = world.Create("DriverWaypoints");
    for (int i = 0; i < 17; ++i) {
      auto& point = world.Create("Waypoint" + std::to_string(i), &route);
      const float angle = static_cast<float>(i) * 0.37f;
      point.transform().set_position({8.0f * std::cos(angle), 0, 8.0f * std::sin(angle)});
    }
    auto& dog = world.Create("LegacyDog");
    animation = dog.AddComponent<engine::Animation>();
    animation->AddClip(std::string(DriverClipA), 1.0f, true);
    animation->AddClip(std::string(DriverClipB), 0.6f, true);
    driver = dog.AddComponent<LegacyAnimationDriver>();
    // The list is filled in child order, so entry i is the object named Waypoint i. The walking
    // test relies on this when it takes entry 3 as the target of slot 3.
    for (int i = 0; i < 17; ++i) driver->waypoints.Add(route.transform().GetChild(i).gameObject());
    driver->turnSpeed = 8.0f;
    driver->moveSpeed = 6.0f;
  }
  [[nodiscard]] Vector3 Position() const { return driver->transform().position(); }

  // The world is declared first, so it exists before the constructor body creates objects in it
  // and is destroyed after the two references.
  engine::testing::HeadlessWorld world;
  engine::Ref<engine::Animation> animation;
  engine::Ref<LegacyAnimationDriver> driver;
};

// A selected slot alone must not start the walk; the driver's own key is left unset here.
TEST_F(LegacyAnimationDriverTest, NothingMovesWhileTheSwitchIsOff) {
  PlayerPrefs::SetInt(game::SelectedPetKey, 3);
  world.StepFrames(30);
  EXPECT_EQ(Position(), Vector3::zero);
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(LegacyAnimationDriverTest, StateOneWalksToTheSelectedSlotsWaypointThenKeepsWalking) {
  PlayerPrefs::SetInt(game::SelectedPetKey, 3);
  PlayerPrefs::SetInt(game::AnimationDriverKey, 1);
  world.Step();
  EXPECT_TRUE(animation->IsPlaying(DriverClipA));
  const Vector3 target = driver->waypoints[3]->transform().position();
  std::set<float> states;
  float nearest = (Position() - target).magnitude();
  for (int frame = 0; frame < 60 * 40; ++frame) {
    world.Step();
    // The distance counts only while the state is still 1. Later walks cross the circle and could
    // pass near this waypoint by chance, which would hide a first walk that missed it.
    if (driver->state == 1.0f) nearest = std::fmin(nearest, (Position() - target).magnitude());
    states.insert(driver->state);
  }
  EXPECT_LT(nearest, 1.0f);
  EXPECT_GE(states.size(), 4u);  // it went on from waypoint to waypoint
  for (const float state : states) {
    // The state is held as a float but picks a waypoint, so a fractional value would fail here.
    // The allowed values are the starting 1 and the range the arrival draw can give.
    EXPECT_EQ(state, std::floor(state));
    EXPECT_TRUE(state == 1.0f || (state >= 12.0f && state <= 17.0f)) << state;
  }
}

TEST_F(LegacyAnimationDriverTest, TheRunClipPlaysTowardWaypoints15And17) {
  PlayerPrefs::SetInt(game::AnimationDriverKey, 1);
  // The state is set by hand so that the test need not wait for a random draw of 15. Going on to
  // 13 shows that the clip is chosen again when the state changes, and does not stay on the run.
  driver->state = 15.0f;
  world.Step();
  EXPECT_TRUE(animation->IsPlaying(DriverClipB));
  driver->state = 13.0f;
  world.Step();
  EXPECT_TRUE(animation->IsPlaying(DriverClipA));
}

}  // namespace
}  // namespace tasks
