// The game's bare log lines, as the README places them: each comes with the event it belongs to,
// and the bath's stage line names the stage the scene shows, not a missing stored value.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/game_scene_play.h"
#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

using engine::testing_prefs::TempDir;
using engine::testing_prefs::WriteFile;
using ::testing::HasSubstr;
using ::testing::Not;

std::vector<std::string> OutputLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each of `expected` is a whole line of `out`, in this order; the lines between them are free.
void ExpectLinesInOrder(const std::string& out, const std::vector<std::string>& expected) {
  const std::vector<std::string> lines = OutputLines(out);
  std::size_t at = 0;
  for (const std::string& want : expected) {
    while (at < lines.size() && lines[at] != want) ++at;
    ASSERT_LT(at, lines.size()) << "missing, or out of order: " << want << "\n" << out;
    ++at;
  }
}

std::string NewDaySave() {
  std::string save = testing::OnePetSave();
  save.replace(save.find("int\tDayCount\t1"), 14, "int\tDayCount\t2");
  return save;
}

struct LogCase {
  std::string what;
  std::string scene;
  std::string save;  // none when empty
  std::string script;
  std::vector<std::string> lines;  // whole lines, in order
  std::string absent;              // a line that must not be printed
};

const std::vector<LogCase> kCases{
    {"the menu pet's idle animation, then how far the one on screen has played",
     "Menu",
     "",
     "wait 6\n",
     {"info: scene loaded: Menu", "info: _yawn", "info: 0", "info: _scratch", "info: 0"},
     ""},
    {"a new day: the day count, the last day greeted, then one line per pet",
     "Game",
     NewDaySave(),
     "wait 1\n",
     {"info: 2", "info: 1", "info: a new day for a pet"},
     ""},
    {"a swipe: the slot it turns to, also when there is no pet there",
     "Game",
     testing::OnePetSave(),
     "click InfoCloseButton\n"  // the information popup covers the scene until it is closed
     "wait 3\n"
     "drag 600 400 300 400 0.3\n"  // to the left: the next slot
     "wait 1\n"
     "drag 300 400 600 400 0.3\n"  // to the right: the one before
     "wait 1\n",
     {"info: 1", "info: -1"},
     ""},
    {"leaving a pet's area: its slot holds a pet",
     "Game",
     testing::OnePetSave(),
     "click InfoCloseButton\n"  // the information popup covers the scene until it is closed
     "wait 3\n"
     "tap 346 218\n"  // the pet of slot 0
     "wait 2\n"
     "click EndTaskButton\n"
     "wait 2\n",
     {"info: pet: Bella is at home", "info: 1"},
     ""},
    {"the bath's stage: a save without one is at stage 1",
     "Game",
     testing::OnePetSave(),
     "click InfoCloseButton\n"  // the information popup covers the scene until it is closed
     "wait 3\n"
     "tap 346 218\n"
     "wait 2\n"
     "click BathingButton\n"
     "wait 3\n",
     {"info: 1 is the current stage"},
     "info: 0 is the current stage"},
};

TEST(GameLogLinesProgramTest, EachBareLineComesWithItsEvent) {
  for (const LogCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const TempDir dir;
    const auto prefs = dir / "prefs.txt";
    if (!c.save.empty()) WriteFile(prefs, c.save);
    const auto script = dir / "script.txt";
    WriteFile(script, c.script);
    const testing::ProgramResult r =
        testing::RunProgram({"run", "--scene", c.scene, "--script", script.string(), "--seed", "1", "--clock",
                             "2026-01-01T08:00:00Z", "--prefs", prefs.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, Not(HasSubstr("warning:")));
    ExpectLinesInOrder(r.out, c.lines);
    if (!c.absent.empty()) {
      EXPECT_THAT(r.out, Not(HasSubstr(c.absent + "\n")));
    }
  }
}

}  // namespace
}  // namespace app
