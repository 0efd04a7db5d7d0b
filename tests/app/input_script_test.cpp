/*
 * Feeds script text to the input script parser and checks both halves of its result: the typed
 * commands, each with its source line, and the error messages, which carry the script's name. A
 * script counts as ok only when it has no errors, and one with errors yields no commands, so a
 * caller never gets half a script. Most cases parse a string in memory; the loading case goes
 * through a real file and also covers paths that can't be read. The messages are compared whole,
 * so changing the parser's wording breaks these tests.
 */
#include "app/input_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(InputScriptTest, ParsesEveryCommand) {
  const InputScript script = ParseInputScript(
      "# warm up\r\n"
      "wait 0.5\n"
      "\n"
      "tap 100 200\n"
      "drag 10 20 110 -20 0.25\n"
      "touch 3 moved 5 6\n"
      "mouse 1.5 -2 down\n"
      "key left alt down\n"
      "  key\tF1 up\n"
      "click   Play Button  \n"
      "\twait 0\n"
      "   # indented comment",
      "demo.txt");
  // The message is evaluated only when the check fails, so `front()` is never called on an empty
  // error list.
  ASSERT_TRUE(script.ok()) << script.errors.front();
  ASSERT_EQ(script.commands.size(), 9u);
  const auto& c = script.commands;
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(std::get<WaitCommand>(c[0].action).seconds, 0.5f);
  EXPECT_EQ(std::get<TapCommand>(c[1].action).position.y, 200.0f);
  const auto drag = std::get<DragCommand>(c[2].action);
  EXPECT_EQ(drag.from.x, 10.0f);
  EXPECT_EQ(drag.to.y, -20.0f);
  EXPECT_EQ(drag.seconds, 0.25f);
  const auto touch = std::get<TouchCommand>(c[3].action);
  EXPECT_EQ(touch.fingerId, 3);
  EXPECT_EQ(touch.phase, engine::TouchPhase::Moved);
  EXPECT_EQ(touch.position.x, 5.0f);
  const auto mouse = std::get<MouseCommand>(c[4].action);
  EXPECT_EQ(mouse.action, MouseAction::Down);
  EXPECT_EQ(mouse.position.x, 1.5f);
  // A key name may hold several words: the last word is the state and what stands before it is the
  // name.
  EXPECT_EQ(std::get<KeyCommand>(c[5].action).key, engine::KeyCode::LeftAlt);
  EXPECT_TRUE(std::get<KeyCommand>(c[5].action).down);
  EXPECT_EQ(std::get<KeyCommand>(c[6].action).key, engine::KeyCode::F1);
  EXPECT_FALSE(std::get<KeyCommand>(c[6].action).down);
  // Spaces around the object name are trimmed, while the one inside it stays.
  EXPECT_EQ(std::get<ClickCommand>(c[7].action).objectName, "Play Button");
  EXPECT_EQ(c[7].line, 10);
  EXPECT_EQ(std::get<WaitCommand>(c[8].action).seconds, 0.0f);
}

TEST(InputScriptTest, ReportsEveryBadLineBeforeAnythingRuns) {
  const InputScript script = ParseInputScript(
      "jump 1 2\n"
      "tap 1\n"
      "tap 1 2 3\n"
      "wait -1\n"
      "wait inf\n"
      "wait soon\n"
      "drag 0 0 1 1 nan\n"
      "tap x 2\n"
      "tap 1 1e40\n"
      "key hyper down\n"
      "key space press\n"
      "key down\n"
      "touch 10 began 0 0\n"
      "touch -1 began 0 0\n"
      "touch 1 start 0 0\n"
      "mouse 1 2 click\n"
      "click   \n"
      "# fine\n"
      "tap 1 2\n"
      "Tap 1 2\n",
      "demo.txt");
  EXPECT_FALSE(script.ok());
  EXPECT_THAT(script.commands, IsEmpty());
  EXPECT_THAT(
      script.errors,
      ElementsAre("demo.txt:1: unknown command 'jump'",                                //
                  "demo.txt:2: tap needs 2 arguments (X Y), got 1",                    //
                  "demo.txt:3: tap needs 2 arguments (X Y), got 3",                    //
                  "demo.txt:4: wait needs a finite number of seconds >= 0, got '-1'",  //
                  "demo.txt:5: wait needs a finite number of seconds >= 0, got 'inf'",
                  "demo.txt:6: bad number 'soon' for SECONDS",  //
                  "demo.txt:7: drag needs a finite number of seconds >= 0, got 'nan'",
                  "demo.txt:8: bad number 'x' for X",       //
                  "demo.txt:9: bad number '1e40' for Y",    //
                  "demo.txt:10: unknown key name 'hyper'",  //
                  "demo.txt:11: key needs down or up last, got 'press'",
                  "demo.txt:12: key needs a key name and down or up, got 1 argument",
                  "demo.txt:13: touch id must be a whole number from 0 to 9, got '10'",
                  "demo.txt:14: touch id must be a whole number from 0 to 9, got '-1'",
                  "demo.txt:15: unknown touch phase 'start' (began, moved, stationary, ended or canceled)",
                  "demo.txt:16: mouse needs down, up or move, got 'click'",
                  "demo.txt:17: click needs an object name",  //
                  "demo.txt:20: unknown command 'Tap'"));
}

TEST(InputScriptTest, EmptyScriptHasNoCommands) {
  // The text starts with a UTF-8 byte order mark, which must be skipped, or the first line would
  // not begin with `#` and would be reported as an unknown command.
  const InputScript script = ParseInputScript("\xEF\xBB\xBF# only a comment\n\n", "empty.txt");
  EXPECT_TRUE(script.ok());
  EXPECT_THAT(script.commands, IsEmpty());
}

TEST(InputScriptTest, LoadReadsTheFileAndNamesItInErrors) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "petcare_input_script_test";
  std::filesystem::create_directories(dir);
  const auto path = dir / "script.txt";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // load below reads it.
  std::ofstream(path) << "wait 1\nkey escape down\nfly\n";

  const InputScript bad = LoadInputScript(path);
  EXPECT_THAT(bad.errors, ElementsAre(path.string() + ":3: unknown command 'fly'"));

  // Opening the file again truncates it, so the bad third line is gone.
  std::ofstream(path) << "wait 1\nkey escape down\n";
  const InputScript good = LoadInputScript(path);
  ASSERT_TRUE(good.ok());
  EXPECT_EQ(good.commands.size(), 2u);

  const auto missing = dir / "missing.txt";
  EXPECT_THAT(LoadInputScript(missing).errors,
              ElementsAre(missing.string() + ": cannot read the input script: No such file or directory"));
  EXPECT_THAT(LoadInputScript(dir).errors,
              ElementsAre(dir.string() + ": cannot read the input script: not a regular file"));
  const auto fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // refused at once: opening it to read would wait
  EXPECT_THAT(LoadInputScript(fifo).errors,
              ElementsAre(fifo.string() + ": cannot read the input script: not a regular file"));
  // The fifo has to go too, as `mkfifo` fails on a path that already exists and the next run would
  // stop there.
  std::filesystem::remove_all(dir);
}

// A `#` starts a comment only at the start of a line's text or after a space or tab; inside a
// word, as in `Pet#1`, it belongs to the name.
TEST(InputScriptTest, ACommentMayFollowACommand) {
  const InputScript script = ParseInputScript(
      "click Play Button # the menu's\n"
      "wait 1\t# a second\n"
      "click Pet#1\n",
      "c.txt");
  ASSERT_TRUE(script.ok()) << script.errors.front();
  ASSERT_EQ(script.commands.size(), 3u);
  EXPECT_EQ(std::get<ClickCommand>(script.commands[0].action).objectName, "Play Button");
  EXPECT_EQ(std::get<WaitCommand>(script.commands[1].action).seconds, 1.0);
  EXPECT_EQ(std::get<ClickCommand>(script.commands[2].action).objectName, "Pet#1");
}

// The limit is 365 x 86400 = 31536000 seconds and is itself allowed.
TEST(InputScriptTest, DurationsAreBoundedToAYearAndKeptInDoublePrecision) {
  const InputScript good = ParseInputScript("wait 31536000\nwait 0.1\ndrag 0 0 1 1 31536000\n", "d.txt");
  ASSERT_TRUE(good.ok()) << good.errors.front();
  EXPECT_EQ(std::get<WaitCommand>(good.commands[1].action).seconds, 0.1);  // not the float nearest 0.1
  // Floats near this size are 2 apart, so 31536000.5 held as a float would round to the limit and
  // pass. 1e300 fits a double, so it fails as too long and not as a bad number.
  const InputScript bad = ParseInputScript("wait 31536000.5\ndrag 0 0 1 1 1e300\n", "d.txt");
  EXPECT_THAT(bad.errors,
              ElementsAre("d.txt:1: wait needs at most 31536000 seconds (a year), got '31536000.5'",
                          "d.txt:2: drag needs at most 31536000 seconds (a year), got '1e300'"));
}

// All zeros is a valid tilt. Unlike durations, components that are `nan` or `inf` are reported as
// bad numbers, under the name of the axis.
TEST(InputScriptTest, TiltTakesTheThreeComponentsOfTheAcceleration) {
  const InputScript good = ParseInputScript("tilt 0.42 -0.91 0\ntilt\t0 0 0   # no reading\n", "t.txt");
  ASSERT_TRUE(good.ok()) << good.errors.front();
  ASSERT_EQ(good.commands.size(), 2u);
  const engine::Vector3 a = std::get<TiltCommand>(good.commands[0].action).acceleration;
  EXPECT_EQ(a.x, 0.42f);
  EXPECT_EQ(a.y, -0.91f);
  EXPECT_EQ(a.z, 0.0f);
  EXPECT_EQ(std::get<TiltCommand>(good.commands[1].action).acceleration, engine::Vector3::zero);

  const InputScript bad = ParseInputScript(
      "tilt\n"
      "tilt 1 0\n"
      "tilt 1 0 0 0\n"
      "tilt 1 left 0\n"
      "tilt 0 0 nan\n"
      "tilt inf 0 0\n"
      "tilt 0 1e40 0\n",
      "t.txt");
  EXPECT_THAT(bad.errors, ElementsAre("t.txt:1: tilt needs 3 arguments (X Y Z), got 0",  //
                                      "t.txt:2: tilt needs 3 arguments (X Y Z), got 2",  //
                                      "t.txt:3: tilt needs 3 arguments (X Y Z), got 4",  //
                                      "t.txt:4: bad number 'left' for Y",                //
                                      "t.txt:5: bad number 'nan' for Z",                 //
                                      "t.txt:6: bad number 'inf' for X",                 //
                                      "t.txt:7: bad number '1e40' for Y"));
}

TEST(InputScriptTest, ErrorsAreBoundedAndShowUnprintableBytesEscaped) {
  // The length of 12 is given because the text holds a zero byte, where a plain C string would
  // end.
  std::string text = std::string("cl\x1b[2Jick\0x\n", 12) + "key caf\xc3\xa9\x07 down\n";
  for (int i = 0; i < 30; ++i) text += "jump\n";
  const InputScript script = ParseInputScript(text, "bad\nname");
  // The 2 bad lines and 30 jumps make 32 errors: the first 20 are kept and one last entry counts
  // the other 12, without a line number.
  ASSERT_EQ(script.errors.size(), 21u);
  // The newline in the script's name is escaped as well, which keeps each error on one line.
  // Control bytes become hex escapes, while the valid UTF-8 letter in the next message is left
  // readable.
  EXPECT_EQ(script.errors[0], "bad\\nname:1: unknown command 'cl\\x1B[2Jick\\x00x'");
  EXPECT_EQ(script.errors[1], "bad\\nname:2: unknown key name 'caf\xc3\xa9\\x07'");
  EXPECT_EQ(script.errors[19], "bad\\nname:20: unknown command 'jump'");
  EXPECT_EQ(script.errors[20], "bad\\nname: and 12 more");
  EXPECT_THAT(script.commands, IsEmpty());
}

}  // namespace
}  // namespace app
