/*
 * Tests the alternate route mover, which answers course commands with one-shot animations, runs
 * its own countdown and shows a result panel. The fixture builds a controller, a dog and the
 * mover's panels, and the tests then drive the mover through stored preferences, static fields and
 * the world's clock. Its startup work happens in the first frame, so a test that plants old values
 * does so before stepping. The step count, the finished flag and the step flags are static and
 * thus shared beyond one mover.
 */
#include "tasks/routes/pet_route_mover_alt.h"

#include <gtest/gtest.h>

#include "game/controller/pet_toggled_behaviour.h"
#include "platform/loop/time.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "tasks/collectibles/empty_task_behaviours.h"
#include "tests/tasks/task_rig.h"

namespace tasks::testing {
namespace {

class RouteMoverAltTest : public TaskRig {
 protected:
  RouteMoverAltTest() {
    BuildController();
    dog = &BuildDog();
    dog->AddComponent<engine::BoxCollider>();
    dog->AddComponent<engine::Rigidbody>().isKinematic = true;
    dog->AddComponent<game::PetToggledBehaviour>();
    // This one starts disabled and the toggled behaviour starts enabled, the reverse of what
    // EnablePetCollider leaves, so both switches can be seen.
    dog->AddComponent<EmptyTaskBehaviour>().set_enabled(false);
    Bools(std::string(SharedPanelName), {SharedPanelName});
    GameObject& parent = Node(std::string(CourseParentName));
    alt = &parent.AddComponent<PetRouteMoverAlt>();
    alt->mainController = c->gameObject();
    alt->countdownLabel = Label("CourseCountdown").GetComponent<engine::Text>();
    alt->courseExtras = Node("Extras", nullptr, false);
    alt->resultPanel = BuildResultPanel("CourseResult");
    alt->petHolder = engine::GameObject::Find(PetHolderName);
    PlayerPrefs::SetInt(game::TrainingModeKey, 1);
  }

  // Frames in which the dog cross-faded to `suffix`.
  int CrossFadesOver(int frames, std::string_view suffix) {
    // The last transition stays readable long after it began. Comparing its frame with the current
    // one counts a cross-fade once, in the frame it started, instead of again in every later
    // frame.
    int count = 0;
    for (int i = 0; i < frames; ++i) {
      world.Step();
      const engine::AnimatorTransition& last = AnimatorOf(*dog).lastTransition();
      count += last.frame == engine::Time::frameCount() && last.stateName == kDog + std::string(suffix);
    }
    return count;
  }

  GameObject* dog = nullptr;
  PetRouteMoverAlt* alt = nullptr;
};

TEST_F(RouteMoverAltTest, ACommandPlaysItsAnimationOncePerArmingOfTheStepFlags) {
  PlayerPrefs::SetInt(CourseCommandKey, 2);
  // The command stays at 2 for a hundred frames yet gives one jump, because playing it spends the
  // flag. Arming again allows exactly one more.
  EXPECT_EQ(CrossFadesOver(100, JumpName), 1);
  PetRouteMoverAlt::ArmStepFlags();
  EXPECT_EQ(CrossFadesOver(10, JumpName), 1);
  for (int command : {0, 4}) {
    // Arming comes first so that a zero count is due to the command and not to a flag already
    // spent. Each count steps the world itself, so the three cover different frames.
    PetRouteMoverAlt::ArmStepFlags();
    PlayerPrefs::SetInt(CourseCommandKey, command);
    EXPECT_EQ(CrossFadesOver(10, JumpName) + CrossFadesOver(1, game::MoveStateSuffix) +
                  CrossFadesOver(1, TrotStateSuffix),
              0)
        << command;
  }
}

TEST_F(RouteMoverAltTest, StartResetsTheCourseAndTwoSecondsLaterTheDogLosesItsColliderAndBody) {
  // Leftovers of an earlier course are planted before the first frame, so the zero and false below
  // can only come from the mover's start.
  PetRouteMoverAlt::stepCount = 4;
  PetRouteMoverAlt::routeDone = true;
  world.Step();
  EXPECT_EQ(PetRouteMoverAlt::stepCount, 0);
  EXPECT_FALSE(PetRouteMoverAlt::routeDone);
  EXPECT_FALSE(alt->resultPanel->activeSelf());
  // The start sets 4.5 and the same frame already takes its own length off.
  EXPECT_EQ(alt->countdown, 4.5f - engine::testing::kFrame);
  world.RunUntil(2.05);
  EXPECT_TRUE(alt->courseExtras->activeSelf());
  EXPECT_FALSE(dog->GetComponent<engine::Collider>()->enabled());
  // The body is removed from the dog while the collider is merely disabled, which is why
  // EnablePetCollider can bring the collider back later.
  EXPECT_FALSE(dog->GetComponent<engine::Rigidbody>());
  EXPECT_TRUE(ChildOf(*dog, 11).activeSelf());
  EXPECT_TRUE(AnimatorOf(*engine::GameObject::Find(SharedPanelName)).GetBool(SharedPanelName));

  alt->EnablePetCollider();
  EXPECT_TRUE(dog->GetComponent<engine::Collider>()->enabled());
  EXPECT_FALSE(dog->GetComponent<game::PetToggledBehaviour>()->enabled());
  EXPECT_TRUE(dog->GetComponent<EmptyTaskBehaviour>()->enabled());
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

// The course counts down on its own label, from the route mover's start, so the route mover's
// countdown on the controller's label is neither overwritten nor hidden by it, and both agree.
TEST_F(RouteMoverAltTest, TheCountdownRunsOnItsOwnLabelToRunAndHidesIt) {
  const engine::Text& label = *alt->countdownLabel;
  // The controller's label gets a text of its own, and the end of the test checks that it is still
  // there and still visible.
  c->taskTimerText->text = "4";
  world.Step();
  EXPECT_TRUE(label.gameObject().activeSelf());
  EXPECT_EQ(label.text, "4");
  // Whole seconds are cut, not rounded: about 3.5 left shows 3. At 3.2 seconds about 1.3 is left
  // and the go text stands; at 3.55 less than 1 is left and the label hides.
  world.RunUntil(1.0);
  EXPECT_EQ(label.text, "3");
  world.RunUntil(3.2);
  EXPECT_EQ(label.text, std::string(CountdownGoTextAlt));
  EXPECT_TRUE(label.gameObject().activeSelf());
  world.RunUntil(3.55);
  EXPECT_FALSE(label.gameObject().activeSelf());
  EXPECT_EQ(c->taskTimerText->text, "4");
  EXPECT_TRUE(c->taskTimerText->gameObject().activeSelf());
}

TEST_F(RouteMoverAltTest, TheResultShowsTheCheckpointsCounted) {
  // No frame runs before the call, since the mover's start would set the count back to 0.
  PetRouteMoverAlt::stepCount = 10;
  alt->ShowResult();
  EXPECT_EQ(TextOf(ChildOf(*alt->resultPanel, 0)), "10" + std::string(ResultCountSuffix));
  EXPECT_EQ(TextOf(ChildOf(*alt->resultPanel, 1)),
            std::string(ResultLinePrefix) + "10" + std::string(ResultLineSuffix));
  EXPECT_TRUE(alt->resultPanel->activeSelf());
}

}  // namespace
}  // namespace tasks::testing
