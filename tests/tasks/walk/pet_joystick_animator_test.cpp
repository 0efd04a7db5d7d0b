/*
 * Pushes an on-screen joystick with simulated touches and checks how a dog's animator answers: the
 * states it cross-fades to, its speed parameter and the stickActive flag. The fixture builds the
 * joystick, a flag task and the dog, then runs one frame. Tests queue a touch event and then step,
 * because the outcome is read only after frames have run. stickActive is static and outlives a
 * test, so the fixture clears it at both ends.
 */
#include "tasks/walk/pet_joystick_animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/input/input_feed.h"
#include "platform/loop/time.h"
#include "tasks/collectibles/empty_task_behaviours.h"
#include "tasks/common/task_names.h"
#include "tests/input/virtual_controls/control_fixture.h"

namespace tasks::testing {
namespace {

using engine::GameObject;
using input::testing::ControlTest;

// The move joystick's centre with the default settings (bottom left); a push of 100 px is a full
// axis.
constexpr float kCx = 130.0f, kCy = 130.0f;
const std::string kDogName = "Puppy";

class JoystickDogTest : public ControlTest {
 protected:
  JoystickDogTest() {
    PetJoystickAnimator::stickActive = false;
    AddJoystick();
    flag = &world.Create("Flag").AddComponent<TaskFlag>();
    dog = &world.Create(kDogName);
    auto& animator = dog->AddComponent<engine::Animator>();
    // State names are the dog's object name plus a suffix, so both must come from kDogName; Fades
    // cuts the same prefix off again.
    for (std::string_view suffix : {IdleStateSuffix, MoveStateSuffix, RunStateSuffix, BackStateSuffix})
      animator.AddState(kDogName + std::string(suffix), 1.0f, true);
    animator.AddParameter(std::string(SpeedParam), engine::AnimatorParameterType::Float);
    pet = &dog->AddComponent<PetJoystickAnimator>();
    pet->target = flag->gameObject();
    Step();
  }
  ~JoystickDogTest() override { PetJoystickAnimator::stickActive = false; }

  // Steps `frames` frames and returns the states the dog cross-faded to in them.
  std::vector<std::string> Fades(int frames) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
      Step();
      const engine::AnimatorTransition& fade = dog->GetComponent<engine::Animator>()->lastTransition();
      // The last transition stays readable in later frames, so comparing its frame number keeps
      // one fade from being listed again on every step.
      if (fade.frame == engine::Time::frameCount()) out.push_back(fade.stateName.substr(kDogName.size()));
    }
    return out;
  }
  float Speed() const { return dog->GetComponent<engine::Animator>()->GetFloat(SpeedParam); }

  GameObject* dog = nullptr;
  PetJoystickAnimator* pet = nullptr;
  TaskFlag* flag = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(JoystickDogTest, TheStickPlaysRunWalkBackAndIdleOnceEach) {
  EXPECT_TRUE(flag->raised);
  engine::InputFeed::TouchDown(1, {kCx, kCy});
  Step();
  engine::InputFeed::TouchMove(1, {kCx, kCy + 90});  // forward
  // Holding the stick for 30 frames must give a single fade: a state is entered on a change, not
  // restarted each frame.
  EXPECT_EQ(Fades(30), Names{std::string(RunStateSuffix)});
  EXPECT_EQ(Speed(), 5.0f);
  EXPECT_TRUE(PetJoystickAnimator::stickActive);
  // The offset (90, 40) is about 98 px long, still under a full push, and its larger part is
  // sideways, which selects the move state over run.
  engine::InputFeed::TouchMove(1, {kCx + 90, kCy + 40});  // sideways
  EXPECT_EQ(Fades(10), Names{std::string(MoveStateSuffix)});
  EXPECT_EQ(Speed(), 2.0f);
  engine::InputFeed::TouchMove(1, {kCx, kCy + 90});  // forward again
  EXPECT_EQ(Fades(10), Names{std::string(RunStateSuffix)});
  engine::InputFeed::TouchMove(1, {kCx, kCy - 60});  // back
  EXPECT_EQ(Fades(10), Names{std::string(BackStateSuffix)});
  EXPECT_EQ(Speed(), 0.0f);
  engine::InputFeed::TouchUp(1);
  EXPECT_EQ(Fades(5), Names{std::string(IdleStateSuffix)});
  EXPECT_FALSE(PetJoystickAnimator::stickActive);
  EXPECT_TRUE(pet->runArmed && pet->walkArmed && pet->backArmed && pet->spareArmed);
}

TEST_F(JoystickDogTest, AnotherJoysticksEventsOnlyMarkTheStickActive) {
  AddJoystick("Other").set_Anchor(input::JoystickAnchor::BottomRight);  // centre (894, 130)
  Step();
  engine::InputFeed::TouchDown(2, {894, kCy});
  Step();
  engine::InputFeed::TouchMove(2, {894, kCy + 90});
  EXPECT_EQ(Fades(5), Names{});
  EXPECT_TRUE(PetJoystickAnimator::stickActive);
}

TEST_F(JoystickDogTest, ADisabledAnimatorHearsNothingAndMayBeDestroyedAfterwards) {
  pet->set_enabled(false);
  engine::InputFeed::TouchDown(1, {kCx, kCy});
  Step();
  engine::InputFeed::TouchMove(1, {kCx, kCy + 90});
  EXPECT_EQ(Fades(5), Names{});
  // Unlike a push on another joystick, which still sets the flag, a disabled component leaves even
  // that untouched.
  EXPECT_FALSE(PetJoystickAnimator::stickActive);
  engine::Object::Destroy(engine::Ref<engine::Object>(dog));
  Step();
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace tasks::testing
