// The program plays the training course in one load of the game scene: `petcare run --scene
// Game --script` from a later run's record. Each training counts down on both labels to "Go!"
// and "Run!", showing the same count at the same moment, runs a course of its own (a fresh dog,
// fresh counts) to a result that tells the hurdles taken, and is paid once; a training left before
// its course runs is not paid. The command buttons show which command each hurdle asks as the dog
// comes to it, in time to give it, in every course of a visit (a button the last course left white
// turns white again); a course ends with its result whenever the commands come, or if none does,
// and closing a finished course's result ends the training, whatever it counted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/game_scene_play.h"
#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

using engine::testing_prefs::ReadFile;
using engine::testing_prefs::TempDir;
using engine::testing_prefs::WriteFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::SizeIs;

const std::filesystem::path kScripts(APP_SCRIPTS_DIR);

// What one training shows, in this order within each list: the two countdowns (they run at the
// same time, each on its own label), the checkpoints counted from 1, and the two results.
const std::vector<std::vector<std::string>> kTrainingLines{
    {"screen: TaskTimer: \"4\"", "screen: TaskTimer: \"3\"", "screen: TaskTimer: \"2\"",
     "screen: TaskTimer: \"1\"", "screen: TaskTimer: \"Go!\""},
    {"screen: CourseCountdown: \"3\"", "screen: CourseCountdown: \"2\"", "screen: CourseCountdown: \"1\"",
     "screen: CourseCountdown: \"Run!\""},
    {"info: 1\n", "info: 5\n", "info: 10\n", "info: training course finished",
     "screen: CourseResultLine0: \"10 hurdles\"",
     "screen: CourseResultLine1: \"Your pet cleared 10 of 10 hurdles\"",
     "screen: RouteSummaryLine0: \"10 hurdles\"",
     "screen: RouteSummaryLine1: \"Your pet cleared 10 of 10 hurdles\""}};

// Each list of `expected` appears in `text` in its order.
void ExpectInOrder(const std::string& text, const std::vector<std::vector<std::string>>& expected) {
  for (const std::vector<std::string>& sequence : expected) {
    std::size_t at = 0;
    for (const std::string& line : sequence) {
      const std::size_t found = text.find(line, at);
      ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << line << "\n" << text;
      at = found + line.size();
    }
  }
}

class GameTrainingProgramTest : public ::testing::Test {
 protected:
  GameTrainingProgramTest() { WriteFile(save_, ReadFile(kScripts / "training_record.prefs")); }

  // Plays the scripts one after the other in one run of the game scene.
  testing::ProgramResult Play(const std::vector<std::string>& scripts) const {
    testing::ProgramOptions options;
    options.input = Joined(scripts);
    return testing::RunProgram({"run", "--scene", "Game", "--seed", "1", "--clock", "2026-01-01T08:00:00Z",
                                "--script", "-", "--prefs", save_.string()},
                               options);
  }

  // The same, each line with its time.
  testing::ProgramResult PlayTimed(const std::vector<std::string>& scripts) const {
    return PlayText(Joined(scripts));
  }

  static std::string Joined(const std::vector<std::string>& scripts) {
    std::string joined;
    for (const std::string& script : scripts) joined += ReadFile(kScripts / script);
    return joined;
  }

  testing::ProgramResult PlayText(const std::string& script) const {
    testing::ProgramOptions options;
    options.input = script;
    return testing::RunProgram({"run", "--scene", "Game", "--seed", "1", "--clock", "2026-01-01T08:00:00Z",
                                "--script", "-", "--prefs", save_.string(), "--timestamps"},
                               options);
  }

  void ExpectSaved(const std::vector<std::string>& lines) const {
    const std::string record = ReadFile(save_);
    for (const std::string& line : lines) EXPECT_THAT(record, HasSubstr(line + "\n"));
  }

  TempDir dir_;
  std::filesystem::path save_ = dir_ / "record.prefs";
};

TEST_F(GameTrainingProgramTest, TheFirstTrainingCountsDownRunsTheCourseAndItsClosedResultPaysIt) {
  const testing::ProgramResult r = Play({"training_first.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("warning:")));
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("error:")));
  ExpectInOrder(r.out, kTrainingLines);
  EXPECT_THAT(r.out, Not(HasSubstr("cleared 0 of 10")));
  // Training +0.25 and energy -0.25 once; a training pays no coins.
  ExpectSaved({"float\tTraining0\t0.75", "float\tEnergy0\t0.75", "int\tCoins\t120", "int\tTrainingMode\t0",
               "int\tFreePlayMode\t1"});
}

TEST_F(GameTrainingProgramTest, ASecondTrainingInTheSameLoadRunsAFreshCourseAndIsPaidForIt) {
  const testing::ProgramResult r = Play({"training_first.txt", "training_second.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("warning:")));
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("error:")));
  // The second training begins where the second countdown does; it shows all the first one did.
  const std::size_t second =
      r.out.find("screen: TaskTimer: \"4\"", r.out.find("info: training course finished"));
  ASSERT_NE(second, std::string::npos) << r.out;
  ExpectInOrder(r.out.substr(second), kTrainingLines);
  ExpectSaved({"float\tTraining0\t1", "float\tEnergy0\t0.5", "int\tCoins\t120", "int\tTrainingMode\t0"});
}

TEST_F(GameTrainingProgramTest, ASecondTrainingLeftBeforeItsCourseRunsIsNotPaid) {
  const testing::ProgramResult r = Play({"training_first.txt", "training_second_left.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("error:")));
  ExpectSaved(
      {"float\tTraining0\t0.75", "float\tEnergy0\t0.75", "int\tTrainingMode\t0", "int\tFreePlayMode\t1"});
}

// Each hurdle left (`info: Jump`, `info: _walk`, `info: TrotCommand`) was announced before: the last
// command button that turned white names its command.
TEST_F(GameTrainingProgramTest, TheCommandButtonsShowEachHurdlesCommandInTimeToGiveItAlone) {
  const testing::ProgramResult r = Play({"training_asked_commands.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("warning:")));
  const std::map<std::string, std::string> buttonOfHurdle = {
      {"info: Jump", "JumpCommand"}, {"info: _walk", "WalkCommand"}, {"info: TrotCommand", "TrotCommand"}};
  std::string white;
  std::vector<std::string> hurdlesLeft;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t turns = line.find(" turns white");
    if (line.starts_with("screen: ") && turns != std::string::npos) white = line.substr(8, turns - 8);
    if (const auto hurdle = buttonOfHurdle.find(line); hurdle != buttonOfHurdle.end()) {
      EXPECT_EQ(white, hurdle->second) << "hurdle " << hurdlesLeft.size() + 1 << "\n" << r.out;
      hurdlesLeft.push_back(line);
    }
  }
  EXPECT_THAT(hurdlesLeft, SizeIs(10));
  EXPECT_THAT(r.out, HasSubstr("screen: CourseResultLine1: \"Your pet cleared 10 of 10 hurdles\""));
  ExpectSaved({"float\tTraining0\t0.75", "int\tTrainingMode\t0"});
}

// A training whose commands come early, late, twice, wrong or never: the dog runs the course to
// the finish, and the course's result shows once.
struct CommandTiming {
  std::string name;
  double firstAfter;                 // seconds from the training button to the first presses
  std::vector<std::string> presses;  // pressed together every 2 s; none: never
  std::string result;
};

class CourseTimingProgramTest : public GameTrainingProgramTest,
                                public ::testing::WithParamInterface<CommandTiming> {};

TEST_P(CourseTimingProgramTest, TheCourseEndsWithItsResult) {
  constexpr double kPeriod = 2.0;
  constexpr double kRunSeconds = 130.0;  // the course with no command ends before 120 s
  const CommandTiming& timing = GetParam();
  std::ostringstream script;
  script << "click InfoCloseButton\nwait 3\ntap 346 218\nwait 1.5\nclick TrainingMode\n";
  double at = 0.0;
  if (!timing.presses.empty())
    for (at = timing.firstAfter; at < kRunSeconds - kPeriod; at += kPeriod) {
      script << "wait " << (at == timing.firstAfter ? at : kPeriod) << "\n";
      for (const std::string& button : timing.presses) script << "click " << button << "\n";
    }
  script << "wait " << kRunSeconds - at << "\n";
  const testing::ProgramResult r = PlayText(script.str());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("error:")));
  const std::string line = "screen: CourseResultLine1: \"" + timing.result + "\"";
  const std::size_t shown = r.out.find(line);
  ASSERT_NE(shown, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("screen: CourseResultLine1:", shown + line.size()), std::string::npos) << r.out;
}

const std::vector<std::string> kAllThree = {"JumpCommand", "WalkCommand", "TrotCommand"};

INSTANTIATE_TEST_SUITE_P(
    Timings, CourseTimingProgramTest,
    ::testing::Values(CommandTiming{"Early", 6.0, kAllThree, "Your pet cleared 10 of 10 hurdles"},
                      CommandTiming{"From14s", 14.0, kAllThree, "Your pet passed only 9 of 10 hurdles"},
                      CommandTiming{"Never", 0.0, {}, "Your pet passed only 0 of 10 hurdles"},
                      CommandTiming{"EachTwice",
                                    6.0,
                                    {"JumpCommand", "JumpCommand", "WalkCommand", "WalkCommand",
                                     "TrotCommand", "TrotCommand"},
                                    "Your pet cleared 10 of 10 hurdles"},
                      CommandTiming{
                          "OnlyWalk", 6.0, {"WalkCommand"}, "Your pet passed only 2 of 10 hurdles"}),
    [](const ::testing::TestParamInfo<CommandTiming>& row) { return row.param.name; });

// Each hurdle left (`info: Jump`, `info: _walk`, `info: TrotCommand`) was announced in its own
// course: the last command button that turned white since that course's countdown names its
// command. The second course's first hurdle asks the command the first course ended on.
TEST_F(GameTrainingProgramTest, EveryCourseOfAVisitShowsEachHurdlesCommandAndAPlayerFollowingItIsPaid) {
  const testing::ProgramResult r =
      PlayTimed({"training_asked_commands.txt", "training_second_on_screen.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("warning:")));
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("error:")));
  const std::map<std::string, std::string> buttonOfHurdle = {
      {"info: Jump", "JumpCommand"}, {"info: _walk", "WalkCommand"}, {"info: TrotCommand", "TrotCommand"}};
  std::vector<int> hurdlesOfCourse;
  std::string white;
  for (const testing::TimedLine& line : testing::TimedLines(r.out)) {
    if (line.text == "screen: TaskTimer: \"4\"") {
      hurdlesOfCourse.push_back(0);
      white.clear();
    }
    const std::size_t turns = line.text.find(" turns white");
    if (line.text.starts_with("screen: ") && turns != std::string::npos)
      white = line.text.substr(8, turns - 8);
    if (const auto hurdle = buttonOfHurdle.find(line.text); hurdle != buttonOfHurdle.end()) {
      ASSERT_FALSE(hurdlesOfCourse.empty()) << r.out;
      ++hurdlesOfCourse.back();
      EXPECT_EQ(white, hurdle->second) << "course " << hurdlesOfCourse.size() << ", hurdle "
                                       << hurdlesOfCourse.back() << " at " << line.at << "\n"
                                       << r.out;
    }
  }
  EXPECT_THAT(hurdlesOfCourse, ElementsAre(10, 10));
  std::size_t results = 0;
  for (std::size_t at = 0;
       (at = r.out.find("CourseResultLine1: \"Your pet cleared 10 of 10 hurdles\"", at)) != std::string::npos;
       ++at)
    ++results;
  EXPECT_EQ(results, 2u) << r.out;
  ExpectSaved({"float\tTraining0\t1", "float\tEnergy0\t0.5", "int\tTrainingMode\t0", "int\tFreePlayMode\t1"});
}

// The route mover counts down on the task timer, the course on its own label: each training's two
// countdowns change together, to the same count, and end together ("Go!" and "Run!").
TEST_F(GameTrainingProgramTest, BothStartCountdownsOfEachTrainingShowTheSameCountAtTheSameMoment) {
  const testing::ProgramResult r = PlayTimed({"training_first.txt", "training_second.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::pair<double, std::string>> timer;
  std::vector<std::pair<double, std::string>> course;
  for (const testing::TimedLine& line : testing::TimedLines(r.out)) {
    if (line.text.starts_with("screen: TaskTimer: ")) timer.emplace_back(line.at, line.text.substr(19));
    if (line.text.starts_with("screen: CourseCountdown: ")) {
      const std::string text = line.text.substr(25);
      course.emplace_back(line.at, text == "\"Run!\"" ? "\"Go!\"" : text);
    }
  }
  EXPECT_THAT(timer, SizeIs(10)) << r.out;
  EXPECT_EQ(course, timer) << r.out;
}

// A course that ends with hurdles missed shows its result and pays nothing; closing the result
// ends the training, and the picked area offers its task buttons again: the bath starts.
struct MissedCourse {
  std::string name;
  double firstPressAfter;  // seconds from the training button; 0: no command is given
  std::string result;
};

class FinishedCourseProgramTest : public GameTrainingProgramTest,
                                  public ::testing::WithParamInterface<MissedCourse> {};

TEST_P(FinishedCourseProgramTest, ClosingItsResultEndsTheTrainingUnpaidAndTheBathCanStart) {
  constexpr double kPeriod = 2.0;
  constexpr double kRunSeconds = 130.0;  // the result shows before
  const MissedCourse& course = GetParam();
  std::ostringstream script;
  script << "click InfoCloseButton\nwait 3\ntap 346 218\nwait 1.5\nclick TrainingMode\n";
  double at = 0.0;
  if (course.firstPressAfter > 0.0)
    for (at = course.firstPressAfter; at < kRunSeconds - kPeriod; at += kPeriod)
      script << "wait " << (at == course.firstPressAfter ? at : kPeriod)
             << "\nclick JumpCommand\nclick WalkCommand\nclick TrotCommand\n";
  script << "wait " << kRunSeconds - at << "\nclick RouteResultClose\nwait 3\nclick BathingButton\nwait 4\n";
  const testing::ProgramResult r = PlayText(script.str());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("warning:")));
  const std::size_t shown = r.out.find("screen: CourseResultLine1: \"" + course.result + "\"");
  ASSERT_NE(shown, std::string::npos) << r.out;
  const std::size_t closed = r.out.find("screen: panel RouteResult closed", shown);
  ASSERT_NE(closed, std::string::npos) << r.out;
  const std::size_t offered = r.out.find("screen: button BathingButton clickable", closed);
  ASSERT_NE(offered, std::string::npos) << r.out;
  EXPECT_THAT(r.out.substr(offered), HasSubstr("info: 1 is the current stage"));
  ExpectSaved({"float\tTraining0\t0.5", "float\tEnergy0\t1", "int\tTrainingMode\t0", "int\tBathingMode\t1"});
}

INSTANTIATE_TEST_SUITE_P(
    Courses, FinishedCourseProgramTest,
    ::testing::Values(MissedCourse{"NoCommand", 0.0, "Your pet passed only 0 of 10 hurdles"},
                      MissedCourse{"CommandsFrom14s", 14.0, "Your pet passed only 9 of 10 hurdles"}),
    [](const ::testing::TestParamInfo<MissedCourse>& row) { return row.param.name; });

}  // namespace
}  // namespace app
