// The game's cameras as the program plays them: at home a drag pans the main camera, which the
// home view then draws back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/game_scene_play.h"

namespace app {
namespace {

// The x of each "screen: pet Bella at X Y" line, in order.
std::vector<int> BellaPlaces(const std::string& out) {
  std::vector<int> places;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    int x = 0;
    int y = 0;
    if (std::sscanf(line.c_str(), "screen: pet Bella at %d %d", &x, &y) == 2) places.push_back(x);
  }
  return places;
}

TEST(GameCamerasProgramTest, ADragAtHomeNudgesTheViewAndTheHomeViewDrawsItBack) {
  const testing::Played played = testing::PlayScene("Game", "cameras_pan.txt", testing::OnePetSave());
  testing::ExpectClean(played.result);
  const std::string& out = played.result.out;
  const std::vector<int> places = BellaPlaces(out);
  ASSERT_GE(places.size(), 3u) << out;
  // Where she rests at home, where the moving finger holds her (the ground follows it to the
  // right), and back near where she was once it has lifted.
  EXPECT_GT(places[1], places[0] + 12) << out;
  EXPECT_LE(std::abs(places.back() - places[0]), 12) << out;
  // The drag is a swipe to the right as well: the slot before the first, which holds no pet.
  EXPECT_THAT(out, ::testing::HasSubstr("info: -1\n"));
}

}  // namespace
}  // namespace app
