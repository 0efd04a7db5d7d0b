// The touchable listing: `petcare run --list-buttons` ends with what in the world takes a tap or a
// drag, as script commands. A script written from the listing alone finds the guest pet, focuses
// it, and drops care item A on its spot, which the save then records; care item D on a spot
// beside the pet; care item C on the pet, which starts the drag task whose tool the listing then
// offers until the task is done.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/game_scene_play.h"
#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

using ::testing::HasSubstr;

// Into the game: the first popups closed (the daily reward's gift opened and its amount closed),
// the guest pet's introduction played through.
constexpr std::string_view kArrival =
    "wait 12\nclick InfoCloseButton\nwait 0.5\nclick DailyRewardClaimButton\nwait 0.5\nclick "
    "DailyRewardGift\n"
    "wait 3\nclick DailyRewardCloseButton\nwait 1\nclick HintNextButton\n"
    "wait 3\nclick IntroTapButton\nwait 3\nclick IntroTapButton\nwait 2\n";

testing::ProgramOptions ProgramWithInput(const std::string& script) {
  testing::ProgramOptions options;
  options.input = script;
  return options;
}

testing::ProgramResult Play(const std::filesystem::path& prefs, const std::string& script) {
  return testing::RunProgram({"run", "--scene", "Game", "--seed", "1", "--clock", "2026-01-01T08:00:00Z",
                              "--prefs", prefs.string(), "--list-buttons", "--script", "-"},
                             ProgramWithInput(script));
}

TEST(TouchableListingProgramTest, APetAndADropSpotFoundFromTheListingAreUsedByAScript) {
  const engine::testing_prefs::TempDir dir;
  const testing::ProgramResult arrived = Play(dir / "a.prefs", std::string(kArrival));
  ASSERT_EQ(arrived.status, 0) << arrived.err;
  EXPECT_THAT(arrived.out, HasSubstr("\ntouchable:\n"));
  const std::string tapPet = testing::ListedCommand(arrived.out, "pet Bella");
  ASSERT_THAT(tapPet, ::testing::StartsWith("tap ")) << arrived.out;
  // Unfocused, no spot is offered.
  EXPECT_THAT(arrived.out, ::testing::Not(HasSubstr("to its spot\n")));

  const std::string focus = std::string(kArrival) + tapPet + "\nwait 3\n";
  const testing::ProgramResult focused = Play(dir / "b.prefs", focus);
  ASSERT_EQ(focused.status, 0) << focused.err;
  EXPECT_THAT(focused.out, HasSubstr("screen: care item A to its spot at "));
  const std::string dragItem = testing::ListedCommand(focused.out, "care item A to its spot");
  ASSERT_THAT(dragItem, ::testing::StartsWith("drag ")) << focused.out;

  const testing::ProgramResult placed = Play(dir / "c.prefs", focus + dragItem + "\nwait 3\n");
  ASSERT_EQ(placed.status, 0) << placed.err;
  EXPECT_THAT(placed.out, HasSubstr("screen: care item A to its spot gone"));
  EXPECT_TRUE(testing::ListedCommand(placed.out, "care item A to its spot").empty());
  const testing::ProgramResult saved = testing::RunProgram({"prefs", "--prefs", (dir / "c.prefs").string()});
  EXPECT_THAT(saved.out, HasSubstr("CareItemA0\tint\t1\n"));
}

TEST(TouchableListingProgramTest, CareItemsCAndDAndTheDragTaskToolActWhereTheListingSays) {
  const engine::testing_prefs::TempDir dir;
  const testing::ProgramResult arrived = Play(dir / "a.prefs", std::string(kArrival));
  const std::string focus =
      std::string(kArrival) + testing::ListedCommand(arrived.out, "pet Bella") + "\nwait 3\n";
  const testing::ProgramResult focused = Play(dir / "b.prefs", focus);
  ASSERT_EQ(focused.status, 0) << focused.err;
  const std::string dropD = testing::ListedCommand(focused.out, "care item D to spot A");
  const std::string dropC = testing::ListedCommand(focused.out, "care item C onto the pet");
  ASSERT_THAT(dropD, ::testing::StartsWith("drag ")) << focused.out;
  ASSERT_THAT(dropC, ::testing::StartsWith("drag ")) << focused.out;
  EXPECT_THAT(testing::ListedCommand(focused.out, "care item D to spot B"), ::testing::StartsWith("drag "));
  EXPECT_THAT(testing::ListedCommand(focused.out, "care item D to spot C"), ::testing::StartsWith("drag "));

  // The toy taken by spot A hides that spot.
  const testing::ProgramResult toy = Play(dir / "c.prefs", focus + dropD + "\nwait 1\n");
  ASSERT_EQ(toy.status, 0) << toy.err;
  EXPECT_THAT(toy.out, HasSubstr("screen: care item D to spot A gone"));
  EXPECT_TRUE(testing::ListedCommand(toy.out, "care item D to spot A").empty()) << toy.out;

  // Care item C starts the drag task: only its tool is offered, over the pet, till it is done.
  std::string groom = focus + dropC + "\nwait 3\n";
  const testing::ProgramResult started = Play(dir / "d.prefs", groom);
  ASSERT_EQ(started.status, 0) << started.err;
  const std::string rub = testing::ListedCommand(started.out, "drag-task tool over the pet");
  ASSERT_THAT(rub, ::testing::StartsWith("drag ")) << started.out;
  EXPECT_TRUE(testing::ListedCommand(started.out, "care item A to its spot").empty()) << started.out;
  for (int i = 0; i < 6; ++i) groom += rub + "\nwait 0.2\n";
  const testing::ProgramResult groomed = Play(dir / "e.prefs", groom + "wait 6\n");
  ASSERT_EQ(groomed.status, 0) << groomed.err;
  EXPECT_THAT(groomed.out, HasSubstr("screen: panel BathItemsPanel closed"));
  EXPECT_TRUE(testing::ListedCommand(groomed.out, "drag-task tool over the pet").empty()) << groomed.out;
  EXPECT_THAT(testing::ListedCommand(groomed.out, "care item A to its spot"), ::testing::StartsWith("drag "))
      << groomed.out;
  const testing::ProgramResult saved = testing::RunProgram({"prefs", "--prefs", (dir / "e.prefs").string()});
  EXPECT_THAT(saved.out, HasSubstr("DragTaskMode\tint\t0\n"));
}

}  // namespace
}  // namespace app
