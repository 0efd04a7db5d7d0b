// The program plays training courses one after another in one visit of the game scene, and
// courses that end with hurdles missed: `petcare run --scene Game --script` from a later run's
// record. Every course shows each hurdle's command on the command buttons within that course (a
// button the last course left white turns white again), the two start countdowns show the same
// count at the same moment, and closing a finished course's result ends the training, whatever it
// counted, so the area offers its tasks again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// A printed line without its `[seconds] ` time.
struct TimedLine {
  std::string at;
  std::string text;
};

std::vector<TimedLine> TimedLines(const std::string& out) {
  std::vector<TimedLine> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    const std::size_t close = line.find("] ");
    if (!line.starts_with("[") || close == std::string::npos) continue;
    lines.push_back({line.substr(1, close - 1), line.substr(close + 2)});
  }
  return lines;
}

class TrainingCoursesProgramTest : public ::testing::Test {
 protected:
  TrainingCoursesProgramTest() { WriteFile(save_, ReadFile(kScripts / "training_record.prefs")); }

  testing::ProgramResult Play(const std::string& script) const {
    testing::ProgramOptions options;
    options.input = script;
    return testing::RunProgram({"run", "--scene", "Game", "--seed", "1", "--clock", "2026-01-01T08:00:00Z",
                                "--script", "-", "--prefs", save_.string(), "--timestamps"},
                               options);
  }

  testing::ProgramResult PlayScripts(const std::vector<std::string>& scripts) const {
    std::string script;
    for (const std::string& name : scripts) script += ReadFile(kScripts / name);
    return Play(script);
  }

  void ExpectSaved(const std::vector<std::string>& lines) const {
    const std::string record = ReadFile(save_);
    for (const std::string& line : lines) EXPECT_THAT(record, HasSubstr(line + "\n"));
  }

  TempDir dir_;
  std::filesystem::path save_ = dir_ / "record.prefs";
};

// Each hurdle left (`info: Jump`, `info: _walk`, `info: TrotCommand`) was announced in its own
// course: the last command button that turned white since that course's countdown names its
// command. The second course's first hurdle asks the command the first course ended on.
TEST_F(TrainingCoursesProgramTest, EveryCourseOfAVisitShowsEachHurdlesCommandAndAPlayerFollowingItIsPaid) {
  const testing::ProgramResult r =
      PlayScripts({"training_asked_commands.txt", "training_second_on_screen.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("warning:")));
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("error:")));
  const std::map<std::string, std::string> buttonOfHurdle = {
      {"info: Jump", "JumpCommand"}, {"info: _walk", "WalkCommand"}, {"info: TrotCommand", "TrotCommand"}};
  std::vector<int> hurdlesOfCourse;
  std::string white;
  for (const TimedLine& line : TimedLines(r.out)) {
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
TEST_F(TrainingCoursesProgramTest, BothStartCountdownsOfEachTrainingShowTheSameCountAtTheSameMoment) {
  const testing::ProgramResult r = PlayScripts({"training_first.txt", "training_second.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::pair<std::string, std::string>> timer;
  std::vector<std::pair<std::string, std::string>> course;
  for (const TimedLine& line : TimedLines(r.out)) {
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

class FinishedCourseProgramTest : public TrainingCoursesProgramTest,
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
  const testing::ProgramResult r = Play(script.str());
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
