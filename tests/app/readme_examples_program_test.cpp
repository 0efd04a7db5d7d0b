// Every input example the README shows is played through the program, and the lines its comments
// promise are found in what the program prints: the demonstrations' lists (a scene name, then one
// command a line with its comment), the scripts written out on their own under a paragraph that
// names the scene, and the first-visit session of the game with its output. The test reads the
// README itself, so a list changed there is played as changed; each promised line is both in the
// README's words for that list and in the output, in that order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::vector<std::string> ReadmeLines() {
  std::ifstream in(PETCARE_README);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs of blanks become one space, so that words wrapped over comment lines read as one text.
std::string Squeezed(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\t' || c == '\n';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  return out;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsCommand(const std::string& text) {
  static const std::regex command(
      R"(wait [0-9.]+|tap \d+ \d+|drag( \d+){4} [0-9.]+|touch \d+ (began|moved|stationary|ended|canceled) \d+ \d+|)"
      R"(mouse \d+ \d+ (down|up|move)|key [a-z0-9 ]+ (down|up)|click \w+|tilt \S+ \S+ \S+)");
  return std::regex_match(text, command);
}

// What the README shows of one scene's example: the commands, in order, and the words around
// them (the comments, and the text of a line that is no command).
struct Example {
  std::string script;
  std::string words;
};

// Splits an example line into its command and its comment (after " #").
void AddLine(Example& example, const std::string& body) {
  const std::size_t hash = body.starts_with("#") ? 0 : body.find(" #");
  const std::string command = Trimmed(body.substr(0, hash));
  const std::string comment = hash == std::string::npos ? "" : body.substr(body.find('#', hash) + 1);
  if (IsCommand(command)) {
    example.script += command + "\n";
  } else {
    example.words += command + " ";
  }
  example.words += comment + " ";
}

// The demonstrations' lists: a line "    NAME  COMMAND  # comment" begins a scene's example, and
// the more deeply indented lines after it go on with it.
std::map<std::string, Example> SceneLists(const std::vector<std::string>& lines) {
  static const std::regex row(R"(    ([A-Z]\w+)  +(\S.*))");
  std::map<std::string, Example> lists;
  Example* current = nullptr;
  std::size_t column = 0;
  for (const std::string& line : lines) {
    std::smatch m;
    if (std::regex_match(line, m, row)) {
      current = &lists[m[1]];
      column = static_cast<std::size_t>(m.position(2));
    } else if (current == nullptr || !line.starts_with("        ")) {
      current = nullptr;
      continue;
    }
    AddLine(*current, line.size() > column ? line.substr(column) : "");
  }
  return lists;
}

// The scripts written out on their own: an indented block of commands alone, after a paragraph
// that names its scene (the first `NAMEDemo` in it).
std::map<std::string, Example> ScriptBlocks(const std::vector<std::string>& lines) {
  static const std::regex sceneName("`([A-Z]\\w+Demo)`");
  std::map<std::string, Example> blocks;
  std::string paragraph;
  bool ended = false;  // a blank line ended the paragraph: the next text begins another
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) {
      ended = true;
      continue;
    }
    if (!lines[i].starts_with("    ")) {
      paragraph = (ended ? "" : paragraph) + lines[i] + " ";
      ended = false;
      continue;
    }
    std::size_t end = i;
    Example block;
    bool commands = true;
    for (; end < lines.size() && lines[end].starts_with("    "); ++end) {
      const std::string body = lines[end].substr(4);
      commands = commands && IsCommand(Trimmed(body.substr(0, body.find(" #"))));
      AddLine(block, body);
    }
    std::smatch m;
    if (commands && std::regex_search(paragraph, m, sceneName)) blocks[m[1]] = block;
    i = end - 1;
    paragraph.clear();
  }
  return blocks;
}

struct Promise {
  std::string extraScript;         // the example's commands the README gives in words only
  std::vector<std::string> lines;  // parts of output lines, in order
};

// A mouse stroke along the V the README describes, one move every 0.02 s.
std::string VeeStroke() {
  std::string script = "mouse 300 600 down\n";
  for (int i = 0; i <= 20; ++i)
    script += "wait 0.02\nmouse " + std::to_string(300 + 20 * i) + " " +
              std::to_string(i <= 10 ? 600 - 40 * i : 200 + 40 * (i - 10)) + " move\n";
  return script + "wait 0.02\nmouse 700 600 up\n";
}

const std::map<std::string, Promise>& Promises() {
  static const std::map<std::string, Promise> promises = {
      {"TouchPhysicsDemo",
       {"",
        {"screen: tap marker at 312 168", "screen: Ball2 ball at 820 168", "screen: spawned ball at 600 "}}},
      {"TouchManipulateDemo",
       {"", {"info: Card: scale 2.03, turned 0.0 degrees", "screen: Card cube at 574 384"}}},
      {"TouchPairDemo", {"", {"screen: PinchLabel: \"Pinch: 40\"", "screen: Tap cube turns (0.67, 0.42, "}}},
      {"TouchLayerDemo", {"", {"screen: LayerLabel: \"Layer: Special\"", "\"Touch in a reserved area\""}}},
      {"TouchDemoMenu", {"", {"screen: Cube1 cube at 570 384"}}},
      {"StrokeGestureDemo",
       {VeeStroke(), {"info: stroke matched the V: score 1.00", "screen: Surface cube turns green"}}},
      {"JoystickDemo",
       {"", {"info: stick MoveJoystick: axis x 0.0, y 1.0", "screen: Mover cube at 512 429"}}},
      {"ButtonDemo",
       {"",
        {"info: button TopLeftButton: pressed", "active look", "released", "normal look",
         "info: button BottomRightButton: pressed", "held", "released",
         "info: stick DynamicJoystick: shown at 300 300", "released", "hidden"}}},
      {"Showcase",
       {"",
        {"info: Corgi: speed level 1", "info: Corgi: face shape Smile", "screen: dog Beagle at 339 348"}}},
      {"FootstepWalkerDemo", {"", {"info: Walker at (0.00, 1.25, 1.81) facing 0", "facing 20"}}},
      {"PetVariantDemo",
       {"",
        {"screen: collar at 512 264", "screen: grey kitten at 512 317", "screen: black kitten at 512 317"}}},
      {"ScrollListDemo",
       {"",
        {"screen: panel PetList opened", "info: Vector: (0.0, 0.9)", "(0.0, 0.0)",
         "screen: PickedPet: \"Picked: Bella (3)\"", "PetList closed", "screen: panel PetList opened",
         "PetList closed"}}},
      {"ScreenWidgetsDemo",
       {"",
        {"info: open URL: https://www.example.com/", "screen: Coins: \"100\"",
         "info: SnapSelector: value 0.25, Ball centred at scale 1.50", "Bowl centred"}}},
      {"ScreenScriptsDemo",
       {"",
        {"info: Door: hint shown", "screen: GUI Label: \"Press F to open or close the door\"",
         "screen: flower at 600 184", "info: DoorLeaf: turned (0, 88, 0)"}}},
  };
  return promises;
}

// Finds each part in `text` in order, each after the one before (a part's closing newline may
// open the next).
void ExpectInOrder(const std::string& text, const std::vector<std::string>& parts) {
  std::size_t at = 0;
  for (const std::string& part : parts) {
    const std::size_t found = text.find(part, at);
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << part << "\n" << text;
    at = found + part.size() - (part.ends_with('\n') ? 1 : 0);
  }
}

std::map<std::string, Example> Examples() {
  const std::vector<std::string> lines = ReadmeLines();
  std::map<std::string, Example> examples = SceneLists(lines);
  examples.merge(ScriptBlocks(lines));
  return examples;
}

TEST(ReadmeExamplesProgramTest, EveryExampleOfTheReadmeIsPlayed) {
  std::vector<std::string> shown;
  for (const auto& [scene, example] : Examples()) shown.push_back(scene);
  std::vector<std::string> played;
  for (const auto& [scene, promise] : Promises()) played.push_back(scene);
  EXPECT_EQ(shown, played);
}

TEST(ReadmeExamplesProgramTest, EachExamplePrintsTheLinesItsCommentsPromise) {
  for (const auto& [scene, example] : Examples()) {
    SCOPED_TRACE(scene);
    const auto promise = Promises().find(scene);
    if (promise == Promises().end()) continue;  // the test above names it
    const std::string words = Squeezed(example.words);
    for (const std::string& line : promise->second.lines) EXPECT_THAT(words, HasSubstr(line));
    const engine::testing_prefs::TempDir dir;
    testing::ProgramOptions options;
    options.input = "wait 1\n" + example.script + promise->second.extraScript + "wait 3\n";
    const testing::ProgramResult r = testing::RunProgram(
        {"run", "--scene", scene, "--seed", "1", "--prefs", (dir / "prefs.txt").string(), "--script", "-"},
        options);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, Not(HasSubstr("warning:")));
    ExpectInOrder(r.out, promise->second.lines);
  }
}

// The first-visit session: the script after `$ cat first-visit.txt`, run with the arguments the
// README gives, prints the README's lines in order (each "..." stands for lines left out).
TEST(ReadmeExamplesProgramTest, TheFirstVisitSessionPrintsWhatTheReadmeShows) {
  const std::vector<std::string> lines = ReadmeLines();
  auto line = std::ranges::find(lines, "    $ cat first-visit.txt");
  ASSERT_NE(line, lines.end());
  std::string script;
  for (++line; line != lines.end() && !line->starts_with("    $ "); ++line) script += line->substr(4) + "\n";
  ASSERT_NE(line, lines.end());
  std::istringstream command(line->substr(6));
  std::vector<std::string> args;
  for (std::string word; command >> word;) args.push_back(word);
  ASSERT_GE(args.size(), 2U);
  ASSERT_EQ(args[0], "petcare");
  std::vector<std::string> shown;
  for (++line; line != lines.end() && line->starts_with("    "); ++line)
    if (line->substr(4) != "...") shown.push_back("\n" + line->substr(4) + "\n");

  const engine::testing_prefs::TempDir dir;
  const auto file = dir / "first-visit.txt";
  engine::testing_prefs::WriteFile(file, script);
  args.erase(args.begin());
  for (std::string& arg : args)
    if (arg == "first-visit.txt") arg = file.string();
  args.insert(args.end(), {"--prefs", (dir / "prefs.txt").string()});
  const testing::ProgramResult r = testing::RunProgram(args);
  EXPECT_EQ(r.status, 0) << r.err;
  ExpectInOrder("\n" + r.out, shown);
}

// The set-up's run command, `./dev run OPTIONS`, shows the game itself: its options given to the
// program load the game scene, whose screen opens and whose guest pet walks in.
TEST(ReadmeExamplesProgramTest, TheSetUpRunCommandShowsTheGame) {
  const std::vector<std::string> lines = ReadmeLines();
  const auto line =
      std::ranges::find_if(lines, [](const std::string& l) { return l.starts_with("    ./dev run "); });
  ASSERT_NE(line, lines.end());
  std::istringstream words(line->substr(0, line->find('#')));
  std::vector<std::string> args;
  for (std::string word; words >> word;) args.push_back(word);
  args.erase(args.begin());  // ./dev; "run" is the program's command
  const engine::testing_prefs::TempDir dir;
  args.insert(args.end(), {"--prefs", (dir / "prefs.txt").string()});
  const testing::ProgramResult r = testing::RunProgram(args);
  EXPECT_EQ(r.status, 0) << r.err;
  ExpectInOrder(r.out, {"info: scene loaded: Game\n", "screen: panel HUD opened\n", "walks in\n"});
}

}  // namespace
}  // namespace app
