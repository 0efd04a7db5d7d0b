// LineFolder: runs of repeated lines, and of a screen text changing frame after frame, become the
// first line and one closing line with the count; lines of one frame are never folded as changes.
#include "app/line_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

struct Input {
  std::string line;
  double frame;
};

struct FoldCase {
  std::string name;
  std::vector<Input> lines;
  std::vector<std::string> written;
};

void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

class LineFolderTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(LineFolderTest, WritesTheFoldedLines) {
  LineFolder folder;
  std::vector<std::string> written;
  const auto write = [&written](std::string_view line) { written.emplace_back(line); };
  for (const Input& input : GetParam().lines) folder.Add(input.line, input.frame, "", write);
  folder.Flush(write);
  EXPECT_EQ(written, GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LineFolderTest,
    ::testing::Values(
        FoldCase{
            "Distinct", {{"info: a", 1}, {"info: b", 2}, {"info: a", 3}}, {"info: a", "info: b", "info: a"}},
        FoldCase{"OneRepeatIsWrittenAsItIs", {{"info: a", 1}, {"info: a", 2}}, {"info: a", "info: a"}},
        FoldCase{"RepeatsAreCounted",
                 {{"info: a", 1}, {"info: a", 2}, {"info: a", 3}, {"info: a", 4}, {"info: b", 5}},
                 {"info: a", "info: a [repeated 3 more times]", "info: b"}},
        FoldCase{"RepeatsInOneFrameAreCounted",
                 {{"warning: w", 1}, {"warning: w", 1}, {"warning: w", 1}},
                 {"warning: w", "warning: w [repeated 2 more times]"}},
        FoldCase{
            "ACountdownIsItsFirstAndLastValue",
            {{"screen: Timer: \"0:03\"", 1}, {"screen: Timer: \"0:02\"", 2}, {"screen: Timer: \"0:01\"", 3}},
            {"screen: Timer: \"0:03\"", "screen: Timer: \"0:01\" [after 2 more changes]"}},
        FoldCase{"TextsOfOneFrameStay",
                 {{"screen: GUI Label: \"a\"", 1},
                  {"screen: GUI Label: \"b\"", 1},
                  {"screen: GUI Label: \"c\"", 1}},
                 {"screen: GUI Label: \"a\"", "screen: GUI Label: \"b\"", "screen: GUI Label: \"c\""}},
        FoldCase{"OtherScreenLinesFoldOnlyWhenTheSame",
                 {{"screen: pet at 1 2", 1}, {"screen: pet at 3 4", 2}},
                 {"screen: pet at 1 2", "screen: pet at 3 4"}},
        FoldCase{"AnotherTextEndsTheRun",
                 {{"screen: A: \"1\"", 1},
                  {"screen: A: \"2\"", 2},
                  {"screen: A: \"3\"", 3},
                  {"screen: B: \"x\"", 3}},
                 {"screen: A: \"1\"", "screen: A: \"3\" [after 2 more changes]", "screen: B: \"x\""}}),
    [](const ::testing::TestParamInfo<FoldCase>& param) { return param.param.name; });

TEST(LineFolderStampTest, TheClosingLineCarriesTheStampOfTheLastRepeat) {
  LineFolder folder;
  std::vector<std::string> written;
  const auto write = [&written](std::string_view line) { written.emplace_back(line); };
  folder.Add("info: a", 1, "[1.000] ", write);
  folder.Add("info: a", 2, "[2.000] ", write);
  folder.Add("info: a", 3, "[3.000] ", write);
  folder.Flush(write);
  EXPECT_EQ(written,
            (std::vector<std::string>{"[1.000] info: a", "[3.000] info: a [repeated 2 more times]"}));
}

}  // namespace
}  // namespace app
