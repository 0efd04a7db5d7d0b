// The game scene through the program, where the pet switch, the walk focus and the task buttons
// meet the rest of the scene: a drag that begins on a care item feeds the selected pet and never
// switches pets, while a swipe over the scene still does; the walk's sign opens the tutorial's
// second stage only once its first is done, and its hint is seen; the training and bathing
// buttons are offered only while a pet's area is picked; the tracking button goes with the first
// tracking of a scene load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/game_save_test.h"
#include "tests/app/game_scene_play.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using GameTwoPetsProgramTest = testing::GameSaveTest<2>;

TEST_F(GameTwoPetsProgramTest, CareItemsDraggedSidewaysFeedTheSelectedPetAndSwitchNone) {
  Play("follow_ups_care_items_two_pets.txt");
  EXPECT_EQ(testing::SavedInt(save_, "SelectedPet"), 0);
  EXPECT_EQ(testing::SavedInt(save_, "CareItemA0"), 1);
  EXPECT_EQ(testing::SavedInt(save_, "CareItemBPlaced0"), 1);
  EXPECT_FLOAT_EQ(testing::SavedFloat(save_, "Food0"), 0.76f);  // 0.5 + 2 x 0.13
  // The second pet was neither fed nor given an item.
  EXPECT_FLOAT_EQ(testing::SavedFloat(save_, "Food1"), 0.5f);
  EXPECT_FALSE(testing::SavedValue(save_, "CareItemA1"));
  EXPECT_FALSE(testing::SavedValue(save_, "CareItemBPlaced1"));
}

TEST_F(GameTwoPetsProgramTest, ASwipeOverTheSceneSelectsTheNextPet) {
  const testing::ProgramResult r = Play("follow_ups_swipe_to_next_pet.txt");
  EXPECT_EQ(testing::SavedInt(save_, "SelectedPet"), 1);
  testing::ExpectInOrder(r.out, {"info: 1\n", "screen: PetNameLabel: \"Pet1\""});
}

// A later run's save of Bella with the tutorial at `step`.
std::string OnePetSaveAtStep(int step) {
  std::string save = testing::OnePetSave();
  const std::string stored = "int\tTutorialStep\t25\n";
  save.replace(save.find(stored), stored.size(), "int\tTutorialStep\t" + std::to_string(step) + "\n");
  return save;
}

struct WalkCase {
  int stored;
  int after;
};

class GameWalkSignProgramTest : public ::testing::TestWithParam<WalkCase> {};

// The walk moves the tutorial from its first stage's end to its second stage; a stage under way
// and the finished tutorial keep their step. The walk's hint is seen whatever the step.
TEST_P(GameWalkSignProgramTest, TheWalkOpensTheSecondStageOnlyAfterTheFirst) {
  const WalkCase& c = GetParam();
  const testing::Played played =
      testing::PlayScene("Game", "follow_ups_walk_sign.txt", OnePetSaveAtStep(c.stored));
  testing::ExpectClean(played.result);
  EXPECT_THAT(played.save, HasSubstr("TutorialStep\tint\t" + std::to_string(c.after) + "\n"));
  EXPECT_THAT(played.save, HasSubstr("SelectedPet\tint\t11\n"));
  EXPECT_THAT(played.result.out, HasSubstr("screen: HintText: \"Tap a task to play with your pet\""));
}

INSTANTIATE_TEST_SUITE_P(Steps, GameWalkSignProgramTest,
                         ::testing::Values(WalkCase{30, 14},  // the first stage done
                                           WalkCase{25, 25},  // the tutorial done
                                           WalkCase{13, 13},  // the first stage's last prompt
                                           WalkCase{7, 7}),   // the area tour
                         [](const auto& test) { return "Step" + std::to_string(test.param.stored); });

TEST(GamePickHintProgramTest, APickDuringTheAreaTourShowsItsHint) {
  const testing::Played played =
      testing::PlayScene("Game", "follow_ups_area_picked.txt", OnePetSaveAtStep(7));
  testing::ExpectClean(played.result);
  EXPECT_THAT(played.result.out, HasSubstr("screen: HintText: \"Tap a task to play with your pet\""));
}

struct ButtonsCase {
  const char* script;
  bool offered;
};

class GameModeButtonsProgramTest : public ::testing::TestWithParam<ButtonsCase> {};

// The bath runs its camera and its tools only in a picked area, so the training and bathing
// buttons are offered there and nowhere else: not in the home view as the scene comes up, nor
// after leaving the area, nor after a task or the pet card restored them at the home view.
TEST_P(GameModeButtonsProgramTest, TheModeButtonsAreOfferedOnlyInAPickedArea) {
  const ButtonsCase& c = GetParam();
  const testing::Played played = testing::PlayScene("Game", c.script, testing::OnePetSave());
  testing::ExpectClean(played.result);
  const std::string buttons = testing::ButtonsAtTheEnd(played.result.out);
  ASSERT_THAT(buttons, HasSubstr("click EndTaskButton")) << played.result.out;
  for (const char* button : {"click TrainingMode\n", "click BathingButton\n"}) {
    if (c.offered)
      EXPECT_THAT(buttons, HasSubstr(button));
    else
      EXPECT_THAT(buttons, Not(HasSubstr(button)));
  }
}

INSTANTIATE_TEST_SUITE_P(Views, GameModeButtonsProgramTest,
                         ::testing::Values(ButtonsCase{"follow_ups_home_view.txt", false},
                                           ButtonsCase{"follow_ups_area_picked.txt", true},
                                           ButtonsCase{"follow_ups_area_left.txt", false},
                                           ButtonsCase{"follow_ups_tracking_from_home.txt", false},
                                           ButtonsCase{"follow_ups_pet_card_at_home.txt", false}),
                         [](const auto& test) { return "View" + std::to_string(test.index); });

// A tracking task runs once per load of the scene: its button goes when it starts and comes back
// only with the next load, so no second tracking can be started that would find nothing to do.
// A spot pressed before the owned pets are back once ended in an error; with no pet to place it
// is not offered then, so the press is refused (and nothing fails), and once the pets are back a
// press places the pet.
TEST(GameSpotProgramTest, ASpotPressedBeforeThePetsAreBackDoesNothing) {
  const testing::Played played =
      testing::PlayScene("Game", "follow_ups_spot_before_pets.txt", testing::OnePetSave());
  EXPECT_EQ(played.result.status, 1) << played.result.err;
  EXPECT_THAT(played.result.err,
              HasSubstr("warning: click: the Button of SpotButton3 is disabled or not interactable"));
  EXPECT_THAT(played.result.err, HasSubstr("1 input-script command could not act"));
  EXPECT_THAT(played.result.err, Not(HasSubstr("error:")));
  EXPECT_THAT(played.result.out, HasSubstr("info: pet: Bella is on spot 3"));
}

TEST(GameTrackingOnceProgramTest, TheTrackingButtonGoesWithTheFirstTracking) {
  const testing::Played played = testing::PlayScene("Game", "tracking_followed.txt", testing::OnePetSave());
  testing::ExpectClean(played.result);
  EXPECT_THAT(played.result.out, HasSubstr("info: tracking: stage 4"));
  EXPECT_THAT(testing::ButtonsAtTheEnd(played.result.out), Not(HasSubstr("click TrackingButton")));
}

}  // namespace
}  // namespace app
