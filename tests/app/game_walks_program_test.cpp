// The walks, played through the program: the walk report logs where the selected pet and the
// walk's dog go. A care item dropped on its spot sends the pet to it and back home, a spot button
// puts it on the spot, the walk's sign sends the dog out to waypoint 5, and on a first visit the
// guest pet walks in and home while the dog comes back to waypoint 1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/game_scene_play.h"

namespace app {
namespace {

using ::testing::HasSubstr;

TEST(GameWalksProgramTest, CareItemsSendThePetToThemAndBackHome) {
  const testing::Played played = testing::PlayScene("Game", "walks_care_items.txt", testing::OnePetSave());
  testing::ExpectClean(played.result);
  testing::ExpectInOrder(
      played.result.out,
      {"info: pet: Bella is at home", "info: pet: Bella walks to care item A",
       "info: pet: Bella is at care item A", "info: pet: Bella walks home", "info: pet: Bella is at home",
       "info: pet: Bella walks to care item B", "info: pet: Bella is at care item B",
       "info: pet: Bella walks home", "info: pet: Bella is at home", "info: pet: Bella is on spot 3"});
  // Each item fed her once (0.5 + 2 x 0.13) and is placed for the day.
  for (const char* line : {"CareItemA0\tint\t1\n", "CareItemBPlaced0\tint\t1\n", "Food0\tfloat\t0.76\n"})
    EXPECT_THAT(played.save, HasSubstr(line)) << line;
}

TEST(GameWalksProgramTest, TheWalksSignSendsTheDogOutToItsLastWaypoint) {
  const testing::Played played = testing::PlayScene("Game", "walks_walk_area.txt", testing::OnePetSave());
  testing::ExpectClean(played.result);
  testing::ExpectInOrder(played.result.out,
                         {"info: walk dog: waits", "info: walk dog: walks to waypoint 2",
                          "info: walk dog: walks to waypoint 3", "info: walk dog: walks to waypoint 4",
                          "info: walk dog: walks to waypoint 5", "info: walk dog: stands at waypoint 5"});
  EXPECT_THAT(played.save, HasSubstr("SelectedPet\tint\t11\n"));
}

TEST(GameWalksProgramTest, OnAFirstVisitTheGuestWalksHomeAndTheDogComesBack) {
  const testing::Played played = testing::PlayScene("Game", "walks_first_visit.txt", "");
  testing::ExpectClean(played.result);
  const std::string& out = played.result.out;
  testing::ExpectInOrder(out, {"info: pet: Bella walks in", "screen: HintText: \"Here comes Bella\"",
                               "info: pet: Bella waits at the gate", "info: pet: Bella walks to the door",
                               "info: pet: Bella walks home", "info: pet: Bella is at home"});
  testing::ExpectInOrder(out, {"info: walk dog: waits", "info: walk dog: walks to waypoint 5",
                               "info: walk dog: walks to waypoint 4", "info: walk dog: walks to waypoint 1",
                               "info: walk dog: stands at waypoint 1"});
  EXPECT_THAT(played.save, HasSubstr("PetName0\tstring\tBella\n"));
  EXPECT_THAT(played.save, HasSubstr("PetCreated0\tint\t1\n"));
}

}  // namespace
}  // namespace app
