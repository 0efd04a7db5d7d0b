// LineFolder: runs of repeated lines, and of a screen text changing frame after frame (also while
// other texts change between), become the first line and one closing line with the count; a
// short run of changes, lines of one frame and a text that changes its form are written whole.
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

std::string Text(const std::string& name, int value) {
  return "screen: " + name + ": \"" + std::to_string(value) + "\"";
}

// `names` ticking together, one value each frame from `frame` on: name i shows `from + i` first,
// then counts by `step`.
std::vector<Input> Ticking(const std::vector<std::string>& names, int from, int step, int frames,
                           double frame = 1) {
  std::vector<Input> lines;
  for (int f = 0; f < frames; ++f)
    for (std::size_t i = 0; i < names.size(); ++i)
      lines.push_back({Text(names[i], from + static_cast<int>(i) + f * step), frame + f});
  return lines;
}

std::vector<Input> Then(std::vector<Input> lines, const std::vector<Input>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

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
        FoldCase{"ACountdownIsItsFirstAndLastValue",
                 Ticking({"Timer"}, 20, -1, 21),
                 {Text("Timer", 20), Text("Timer", 0) + " [after 20 more changes]"}},
        FoldCase{"AShortCountdownIsWrittenWhole",
                 Then(Ticking({"Timer"}, 10, -1, 10), {{"screen: Timer: \"Go!\"", 11}}),
                 {Text("Timer", 10), Text("Timer", 9), Text("Timer", 8), Text("Timer", 7), Text("Timer", 6),
                  Text("Timer", 5), Text("Timer", 4), Text("Timer", 3), Text("Timer", 2), Text("Timer", 1),
                  "screen: Timer: \"Go!\""}},
        FoldCase{"TextsOfOneFrameStay",
                 {{"screen: GUI Label: \"a\"", 1},
                  {"screen: GUI Label: \"b\"", 1},
                  {"screen: GUI Label: \"c\"", 1}},
                 {"screen: GUI Label: \"a\"", "screen: GUI Label: \"b\"", "screen: GUI Label: \"c\""}},
        FoldCase{"OtherScreenLinesFoldOnlyWhenTheSame",
                 {{"screen: pet at 1 2", 1}, {"screen: pet at 3 4", 2}},
                 {"screen: pet at 1 2", "screen: pet at 3 4"}},
        FoldCase{"AnotherTextEndsTheRun",
                 Then(Ticking({"A"}, 1, 1, 12), {{"screen: B: \"x\"", 12}}),
                 {Text("A", 1), Text("A", 12) + " [after 11 more changes]", "screen: B: \"x\""}},
        FoldCase{"InterleavedTextsFoldEach",
                 Ticking({"A", "B"}, 0, 2, 12),
                 {Text("A", 0), Text("B", 1), Text("A", 22) + " [after 11 more changes]",
                  Text("B", 23) + " [after 11 more changes]"}},
        FoldCase{"ATextOfAnotherFormIsWrittenAtOnce",
                 Then(Ticking({"T", "C"}, 30, -2, 12), {{"screen: T: \"Claim!\"", 13}, {Text("C", 7), 13}}),
                 {Text("T", 30), Text("C", 31), Text("T", 8) + " [after 11 more changes]",
                  Text("C", 9) + " [after 11 more changes]", "screen: T: \"Claim!\"", Text("C", 7)}},
        FoldCase{
            "AChangeThatHappensOnceIsWritten",
            Then(Then(Then(Ticking({"P"}, 0, 1, 1), {{Text("Coins", 600), 1}}), Ticking({"P"}, 1, 1, 5, 2)),
                 Then({{Text("Coins", 640), 6}}, Ticking({"P"}, 6, 1, 10, 7))),
            {Text("P", 0), Text("Coins", 600), Text("Coins", 640),
             Text("P", 15) + " [after 15 more changes]"}},
        FoldCase{
            "AnyOtherLineClosesEveryRun",
            Then(Then(Ticking({"A", "B"}, 0, 2, 12), {{"info: x", 12}}), Ticking({"A", "B"}, 24, 2, 1, 13)),
            {Text("A", 0), Text("B", 1), Text("A", 22) + " [after 11 more changes]",
             Text("B", 23) + " [after 11 more changes]", "info: x", Text("A", 24), Text("B", 25)}},
        // Six hours of a clock and a countdown at one frame a second, then the countdown's end in
        // another form: each text's first value, its last with the count, then the end.
        FoldCase{
            "SixHoursOfTwoTextsFoldToTheirEnds",
            Then(Ticking({"Countdown", "Clock"}, 0, 2, 21600), {{"screen: Countdown: \"Claim!\"", 21601}}),
            {Text("Countdown", 0), Text("Clock", 1), Text("Countdown", 43198) + " [after 21599 more changes]",
             Text("Clock", 43199) + " [after 21599 more changes]", "screen: Countdown: \"Claim!\""}},
        FoldCase{"ARepeatFoldsOnlyAfterTheSameLine",
                 {{"warning: w", 1}, {"screen: A: \"1\"", 1}, {"warning: w", 2}, {"warning: w", 2}},
                 {"warning: w", "screen: A: \"1\"", "warning: w", "warning: w"}}),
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

// The runs write in the order their lines came, each line with its own stamp: a short run's lines
// between the first and the closing line of a folded one.
TEST(LineFolderStampTest, HeldLinesComeInTheirOrderEachWithItsStamp) {
  LineFolder folder;
  std::vector<std::string> written;
  const auto write = [&written](std::string_view line) { written.emplace_back(line); };
  for (int second = 0; second <= 20; ++second) {
    const std::string stamp = "[" + std::to_string(second) + "] ";
    folder.Add(Text("Clock", second), second, stamp, write);
    if (second == 0 || second == 5) folder.Add(Text("Coins", 600 + second), second + 0.5, stamp, write);
  }
  folder.Flush(write);
  EXPECT_EQ(written, (std::vector<std::string>{"[0] " + Text("Clock", 0), "[0] " + Text("Coins", 600),
                                               "[5] " + Text("Coins", 605),
                                               "[20] " + Text("Clock", 20) + " [after 20 more changes]"}));
}

}  // namespace
}  // namespace app
