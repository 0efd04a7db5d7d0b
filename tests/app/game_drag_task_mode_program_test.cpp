// A save whose drag-task mode holds a value the game never writes (2) plays as one whose drag task
// is not running: the game starts its modes afresh, so the focused pet is offered the care items
// and care item C, whose listed drop starts the drag task.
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

// The information popup closed and slot 0's pet (Bella) focused.
const std::string kFocused = "click InfoCloseButton\nwait 3\ntap 346 218\nwait 2\n";

testing::ProgramResult Play(const std::filesystem::path& prefs, const std::string& script) {
  testing::ProgramOptions options;
  options.input = script;
  return testing::RunProgram({"run", "--scene", "Game", "--script", "-", "--seed", "1", "--clock",
                              "2026-01-01T08:00:00Z", "--prefs", prefs.string(), "--list-buttons"},
                             options);
}

TEST(GameDragTaskModeProgramTest, AnUnwrittenDragTaskModePlaysAsNoDragTask) {
  const engine::testing_prefs::TempDir dir;
  const std::string save = testing::OnePetSave() + "int\tDragTaskMode\t2\n";
  engine::testing_prefs::WriteFile(dir / "a.prefs", save);
  const testing::ProgramResult focused = Play(dir / "a.prefs", kFocused);
  testing::ExpectClean(focused);
  EXPECT_THAT(testing::ListedCommand(focused.out, "care item A to its spot"), ::testing::StartsWith("drag "));
  const std::string dropC = testing::ListedCommand(focused.out, "care item C onto the pet");
  ASSERT_THAT(dropC, ::testing::StartsWith("drag ")) << focused.out;
  EXPECT_TRUE(testing::ListedCommand(focused.out, "drag-task tool over the pet").empty()) << focused.out;

  engine::testing_prefs::WriteFile(dir / "b.prefs", save);
  const testing::ProgramResult started = Play(dir / "b.prefs", kFocused + dropC + "\nwait 3\n");
  testing::ExpectClean(started);
  EXPECT_THAT(testing::ListedCommand(started.out, "drag-task tool over the pet"),
              ::testing::StartsWith("drag "))
      << started.out;
  EXPECT_TRUE(testing::ListedCommand(started.out, "care item C onto the pet").empty()) << started.out;
  EXPECT_THAT(testing::RunProgram({"prefs", "--prefs", (dir / "b.prefs").string()}).out,
              HasSubstr("DragTaskMode\tint\t1\n"));
}

}  // namespace
}  // namespace app
