// The task follow camera: the tracking box, the look at the dog, the viewpoint the first set flag
// picks, the quarter share per frame, and one error line per frame for a missing dog.
#include "tasks/cameras/clamped_smooth_follow.h"

#include <gtest/gtest.h>

#include <string>

#include "game/common/pet_care_record.h"
#include "platform/math/quaternion.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/log.h"
#include "platform/testing/headless_world.h"
#include "tasks/cameras/camera_names.h"

namespace tasks {
namespace {

using engine::PlayerPrefs;
using engine::Quaternion;
using engine::Vector3;

// Checks where the follow camera ends up after whole world steps, in each mode and with the dog
// gone. The fixture builds a dog under the pet holder, a rig whose grandchildren are the
// viewpoints, and a camera that starts from one fixed position. A test picks the mode through
// PlayerPrefs, steps the world and reads the camera's transform. The view flags are static, so
// they are reset both before and after each test.
class ClampedSmoothFollowTest : public ::testing::Test {
 protected:
  ClampedSmoothFollowTest() {
    ClampedSmoothFollow::ResetStatics();
    auto& holder = world.Create(std::string(PetHolderName));
    dog = world.Create("Dog", &holder);
    dog->transform().set_position({200, 0, 140});
    auto& rig = world.Create("AnchorRig");
    auto& points = world.Create("Viewpoints", &rig);
    // The tests ease toward children 5, 6 and 7, so the rig needs all eight. Each x is ten times
    // the index, so the camera's position tells which child was picked.
    for (int i = 0; i < 8; ++i) {
      auto& point = world.Create("Viewpoint" + std::to_string(i), &points);
      point.transform().set_position({static_cast<float>(i) * 10.0f, 20, 100});
      point.transform().set_rotation(Quaternion::Euler(0, static_cast<float>(i) * 10.0f, 0));
    }
    camera = world.Create("TaskCamera");
    camera->transform().set_position(start);
    follow = camera->AddComponent<ClampedSmoothFollow>();
    follow->anchorRig = rig;
  }
  ~ClampedSmoothFollowTest() override { ClampedSmoothFollow::ResetStatics(); }
  [[nodiscard]] Vector3 Position() const { return camera->transform().position(); }

  const Vector3 start{150, 20, 130};
  engine::testing::HeadlessWorld world;
  engine::Ref<engine::GameObject> dog;
  engine::Ref<engine::GameObject> camera;
  engine::Ref<ClampedSmoothFollow> follow;
};

TEST_F(ClampedSmoothFollowTest, TrackingOnlyClampsIntoTheBox) {
  PlayerPrefs::SetInt(game::TrackingModeKey, 1);
  world.Step();
  EXPECT_EQ(Position(), Vector3(162.0f, 13.27f, 127.0f));
  // The camera keeps its initial rotation: tracking moves it without turning it toward the dog.
  EXPECT_EQ(camera->transform().rotation(), Quaternion::identity);
  EXPECT_EQ(follow->target, engine::Ref<engine::Transform>(dog->transform()));
}

TEST_F(ClampedSmoothFollowTest, StartSetsTheFirstViewAndTrainingEasesAQuarterOfTheWayPerFrame) {
  PlayerPrefs::SetInt(game::TrainingModeKey, 1);
  world.Step();
  EXPECT_TRUE(ClampedSmoothFollow::viewA);
  const Vector3 viewpoint{50, 20, 100};  // child 5
  EXPECT_EQ(Position(), Vector3::Lerp(start, viewpoint, 0.25f));
  world.Step();
  // Each frame leaves three quarters of the distance, so two leave 0.75 x 0.75 = 0.5625 of it.
  EXPECT_NEAR((Position() - viewpoint).magnitude(), (start - viewpoint).magnitude() * 0.5625f, 1e-3f);
}

TEST_F(ClampedSmoothFollowTest, TheFirstSetFlagPicksTheViewpoint) {
  struct Case {
    bool a, b, c;
    float x;  // of the viewpoint eased toward
  };
  const Case cases[] = {{true, true, true, 50}, {false, true, true, 60}, {false, false, true, 70}};
  PlayerPrefs::SetInt(game::TrainingModeKey, 1);
  // The first step turns viewA on, so it must pass before the cases write their own flags.
  world.Step();
  for (const Case& c : cases) {
    // Every case eases from the same point: for x = 60 the camera reaches 150 - 90 x 0.25 = 127.5.
    camera->transform().set_position(start);
    ClampedSmoothFollow::viewA = c.a;
    ClampedSmoothFollow::viewB = c.b;
    ClampedSmoothFollow::viewC = c.c;
    world.Step();
    EXPECT_EQ(Position(), Vector3::Lerp(start, {c.x, 20, 100}, 0.25f)) << c.x;
  }
}

TEST_F(ClampedSmoothFollowTest, WithNoFlagTrainingOnlyLooksAtTheDog) {
  PlayerPrefs::SetInt(game::TrainingModeKey, 1);
  world.Step();
  ClampedSmoothFollow::viewA = false;
  // The first step already eased the camera toward child 5, so it is put back.
  camera->transform().set_position(start);
  world.Step();
  EXPECT_EQ(Position(), start);
  const Vector3 toDog = (dog->transform().position() - start).normalized();
  const Vector3 forward = camera->transform().forward();
  // A dot product of 1 between unit vectors means they point the same way.
  EXPECT_NEAR(Vector3::Dot(forward, toDog), 1.0f, 1e-5f);
}

TEST_F(ClampedSmoothFollowTest, AMissingDogIsOneErrorLinePerFrame) {
  engine::Object::DestroyImmediate(dog);
  world.StepFrames(3);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 3u);
  // Now the holder is gone too, not just its child. The count is cumulative: 3 + 2 = 5.
  engine::Object::DestroyImmediate(engine::GameObject::Find(PetHolderName));
  world.StepFrames(2);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 5u);
}

}  // namespace
}  // namespace tasks
