// The screen-script demonstrations as the program plays them: the pet variant buttons rebuild
// the shown pet and hand the hearts their count, the scroll list reports the tapped row and goes,
// the store labels follow the save, the snap selector snaps and steers, the "more games" link
// opens, the door opens on F only while the visitor stands in it, the pinwheel, the flower and
// the belt move as they should, and a click on the lawn plants a flower.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

struct RunOptions {
  std::string save;                // the save's text; empty: none
  std::vector<std::string> extra;  // more options
  std::string seed = "1";
};

testing::ProgramResult Play(const std::string& scene, const std::string& script, const RunOptions& run = {}) {
  const engine::testing_prefs::TempDir dir;
  const auto prefs = dir / "prefs.txt";
  if (!run.save.empty()) engine::testing_prefs::WriteFile(prefs, run.save);
  std::vector<std::string> args = {"run",     "--scene",      scene,      "--seed", run.seed,
                                   "--prefs", prefs.string(), "--script", "-"};
  args.insert(args.end(), run.extra.begin(), run.extra.end());
  testing::ProgramOptions options;
  options.input = script;
  testing::ProgramResult r = testing::RunProgram(args, options);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, Not(HasSubstr("warning:")));
  EXPECT_THAT(r.err, Not(HasSubstr("error:")));
  return r;
}

const RunOptions kTimed{"", {"--timestamps"}};

// The lines of `out` that contain `part` and none of `without`, in order.
std::vector<std::string> Lines(const std::string& out, const std::string& part,
                               const std::vector<std::string>& without = {}) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.find(part) == std::string::npos) continue;
    bool kept = true;
    for (const std::string& other : without) kept = kept && line.find(other) == std::string::npos;
    if (kept) lines.push_back(line);
  }
  return lines;
}

// ---- PetVariantDemo ----

TEST(PetVariantDemoProgramTest, EachChoiceRebuildsThePetFromItsPrefabsAlsoWhenItRepeats) {
  const testing::ProgramResult r =
      Play("PetVariantDemo",
           "wait 0.5\nclick KittenButton\n"  // the start's choices: colour 0, a collar
           "wait 0.5\nclick VariantButton1\n"
           "wait 0.5\nclick HatButton\n"
           "wait 0.5\nclick NoExtraButton\n"
           "wait 0.5\nclick ParrotButton\n"
           "wait 0.5\nclick ParrotButton\nwait 0.5\n");
  // Nothing is built before the first click; each click removes the parts shown first.
  EXPECT_THAT(Lines(r.out, "screen:", {"button", "heart"}),
              ElementsAre("screen: collar at 512 264", "screen: grey kitten at 512 317",   //
                          "screen: collar gone", "screen: grey kitten gone",               //
                          "screen: collar at 512 264", "screen: black kitten at 512 317",  //
                          "screen: collar gone", "screen: black kitten gone",              //
                          "screen: hat at 512 377", "screen: black kitten at 512 317",     //
                          "screen: hat gone", "screen: black kitten gone",                 //
                          "screen: black kitten at 512 317",                               //
                          "screen: black kitten gone", "screen: blue parrot at 512 317",   //
                          "screen: blue parrot gone", "screen: blue parrot at 512 317"));
}

TEST(PetVariantDemoProgramTest, TheHeartsAppearAnIntervalApartUpToTheCountTheDownArrowStartsThemOver) {
  const testing::ProgramResult r = Play("PetVariantDemo",
                                        "wait 2\n"
                                        "click CountButton1\nkey down down\nwait 0.1\nkey down up\nwait 2\n"
                                        "click CountButton0\nkey down down\nwait 0.1\nkey down up\nwait 2\n",
                                        kTimed);
  // Shown 0.5 s apart after the start (the screen names them once at rest, 0.25 s later); the
  // count of 1 shows one heart at the replay, the count of 0 none.
  EXPECT_THAT(Lines(r.out, "heart"),
              ElementsAre("[0.750] screen: heart 1 at 412 484", "[1.250] screen: heart 2 at 512 484",
                          "[1.750] screen: heart 3 at 612 484", "[2.000] screen: heart 1 gone",
                          "[2.000] screen: heart 2 gone", "[2.000] screen: heart 3 gone",
                          "[2.750] screen: heart 1 at 412 484", "[4.100] screen: heart 1 gone"));
}

// ---- ScrollListDemo ----

// Row N's centre: the rows hang from the list's top edge (y 734), 20 pixels of padding, 90 high
// and 10 apart.
std::string TapRow(int row) { return "tap 512 " + std::to_string(669 - 100 * (row - 1)) + "\n"; }

TEST(ScrollListDemoProgramTest, ATappedRowIsPickedAndThePopupGoesATenthOfASecondLater) {
  RunOptions run = kTimed;
  run.extra.push_back("--list-buttons");
  const testing::ProgramResult r =
      Play("ScrollListDemo", "wait 0.5\nclick ChooseButton\nwait 0.5\n" + TapRow(3) + "wait 0.5\n", run);
  EXPECT_THAT(r.out, HasSubstr("[0.500] screen: panel PetList opened\n"
                               "[0.500] screen: ListTitle: \"Choose a pet\"\n"
                               "[0.500] screen: Key: \"1\"\n"
                               "[0.500] screen: Label: \"Buddy\"\n"));
  EXPECT_THAT(
      Lines(r.out, "screen: Label:"),
      ElementsAre(EndsWith("\"Buddy\""), EndsWith("\"Max\""), EndsWith("\"Bella\""), EndsWith("\"Charlie\""),
                  EndsWith("\"Luna\""), EndsWith("\"Rocky\""), EndsWith("\"Daisy\"")));
  EXPECT_THAT(
      Lines(r.out, "PetRow"),
      ElementsAre("[0.500] screen: button PetRow1 clickable", "[0.500] screen: button PetRow2 clickable",
                  "[0.500] screen: button PetRow3 clickable", "[0.500] screen: button PetRow4 clickable",
                  "[0.500] screen: button PetRow5 clickable", "[0.500] screen: button PetRow6 clickable",
                  "[0.500] screen: button PetRow7 clickable", "[1.133] screen: button PetRow1 gone",
                  "[1.133] screen: button PetRow2 gone", "[1.133] screen: button PetRow3 gone",
                  "[1.133] screen: button PetRow4 gone", "[1.133] screen: button PetRow5 gone",
                  "[1.133] screen: button PetRow6 gone", "[1.133] screen: button PetRow7 gone"));
  EXPECT_THAT(Lines(r.out, "PickedPet"), ElementsAre("[1.017] screen: PickedPet: \"Picked: Bella (3)\""));
  EXPECT_THAT(r.out, HasSubstr("[1.133] screen: panel PetList closed\n"));
  EXPECT_THAT(r.out, EndsWith("buttons:\n  click ChooseButton\ntouchable:\n"));
}

TEST(ScrollListDemoProgramTest, TwoRowsTappedBeforeThePopupGoesAreBothPicked) {
  const testing::ProgramResult r = Play(
      "ScrollListDemo", "wait 0.5\nclick ChooseButton\nwait 0.5\n" + TapRow(3) + TapRow(4) + "wait 0.5\n");
  EXPECT_THAT(Lines(r.out, "PickedPet"), ElementsAre("screen: PickedPet: \"Picked: Bella (3)\"",
                                                     "screen: PickedPet: \"Picked: Charlie (4)\""));
  EXPECT_THAT(Lines(r.out, "panel PetList closed"), ::testing::SizeIs(1));
}

TEST(ScrollListDemoProgramTest, TheCloseButtonRemovesThePopupWithNothingPicked) {
  const testing::ProgramResult r = Play(
      "ScrollListDemo", "wait 0.5\nclick ChooseButton\nwait 0.5\nclick CloseListButton\nwait 0.5\n", kTimed);
  // At the end of the click's frame (a tapped row's popup stays 0.1 s more).
  EXPECT_THAT(r.out, HasSubstr("[1.017] screen: panel PetList closed\n"));
  EXPECT_THAT(r.out, HasSubstr("[1.017] screen: button CloseListButton gone\n"));
  EXPECT_THAT(Lines(r.out, "PickedPet"), IsEmpty());
}

TEST(ScrollListDemoProgramTest, TheListScrollsATenthOfASecondAfterItOpensAndLogsItsPosition) {
  // The first drag comes at once and does nothing; the second, begun on a row, scrolls to the
  // bottom (the list is 30 pixels taller than its view) and picks no row.
  const testing::ProgramResult r = Play("ScrollListDemo",
                                        "wait 0.5\nclick ChooseButton\ndrag 512 469 512 509 0.05\nwait 0.5\n"
                                        "drag 512 469 512 509 0.3\nwait 0.5\n",
                                        kTimed);
  const std::vector<std::string> vectors = Lines(r.out, "info: Vector: ");
  ASSERT_GE(vectors.size(), 2u) << r.out;
  EXPECT_GE(vectors.front(), "[1.050]");
  for (const std::string& line : vectors) EXPECT_THAT(line, HasSubstr("info: Vector: (0.0, 0."));
  EXPECT_THAT(vectors.back(), EndsWith("info: Vector: (0.0, 0.0)"));
  EXPECT_THAT(Lines(r.out, "PickedPet"), IsEmpty());
  EXPECT_THAT(Lines(r.out, "panel PetList closed"), IsEmpty());
}

// ---- ScreenWidgetsDemo ----

TEST(ScreenWidgetsDemoProgramTest, TheLabelsShowTheSavedCoinsAndSelectedPetAndFollowTheStore) {
  const testing::ProgramResult fresh = Play("ScreenWidgetsDemo", "wait 0.5\n");
  EXPECT_THAT(fresh.out, HasSubstr("screen: Coins: \"0\"\n"));
  EXPECT_THAT(fresh.out, HasSubstr("screen: SelectedPet: \"Selected pet: 0\"\n"));

  const testing::ProgramResult saved =
      Play("ScreenWidgetsDemo", "wait 0.5\nclick AddCoinsButton\nwait 0.5\nclick AddCoinsButton\nwait 0.5\n",
           {"petcare-prefs 1\nint\tCoins\t250\nint\tSelectedPet\t4\n", {}});
  EXPECT_THAT(Lines(saved.out, "screen: Coins:"),
              ElementsAre("screen: Coins: \"250\"", "screen: Coins: \"350\"", "screen: Coins: \"450\""));
  EXPECT_THAT(Lines(saved.out, "screen: SelectedPet:"),
              ElementsAre("screen: SelectedPet: \"Selected pet: 4\""));
}

TEST(ScreenWidgetsDemoProgramTest, MoreGamesOpensItsLink) {
  const testing::ProgramResult r = Play("ScreenWidgetsDemo", "wait 0.5\nclick MoreGamesButton\nwait 0.5\n");
  EXPECT_THAT(Lines(r.out, "open URL"),
              ElementsAre("info: open URL: https://www.example.com/petcare/more-games"));
}

TEST(ScreenWidgetsDemoProgramTest, TheSelectorSnapsToTheNearestItemAndTheButtonsAndTheBarMoveIt) {
  const testing::ProgramResult r =
      Play("ScreenWidgetsDemo",
           "wait 1\nclick NextButton\nwait 1.5\n"
           // 70 pixels of the bar's free 480: to about 0.40, nearer the third item
           "drag 512 320 582 320 0.5\nwait 1.5\n"
           "click NextButton\nwait 1.5\nclick PreviousButton\nwait 1.5\n"
           "click PreviousButton\nwait 1.5\n");
  const std::vector<std::string> lines = Lines(r.out, "info: Snap");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "info: SnapContainer shows SelectorFrame");
  EXPECT_EQ(lines[1], "info: SnapSelector: value 0.00, Bone centred at scale 1.10");
  EXPECT_EQ(lines[2], "info: SnapSelector: value 0.00, Bone centred at scale 1.50");
  // Where it settles after each step: on an item, grown.
  static const std::regex settledLine(R"(value (0\.00|0\.25|0\.50|0\.75|1\.00), \w+ centred at scale 1\.50)");
  std::vector<std::string> settled;
  for (const std::string& line : lines)
    if (std::regex_search(line, settledLine) && (settled.empty() || settled.back() != line))
      settled.push_back(line);
  EXPECT_THAT(settled, ElementsAre("info: SnapSelector: value 0.00, Bone centred at scale 1.50",
                                   "info: SnapSelector: value 0.25, Ball centred at scale 1.50",
                                   "info: SnapSelector: value 0.50, Bowl centred at scale 1.50",
                                   "info: SnapSelector: value 0.75, Bed centred at scale 1.50",
                                   "info: SnapSelector: value 0.50, Bowl centred at scale 1.50",
                                   "info: SnapSelector: value 0.25, Ball centred at scale 1.50"));
}

// ---- ScreenScriptsDemo ----

// The joystick at (130, 130) pushed fully right (or left) for `seconds`.
std::string Walk(int dx, double seconds) {
  const std::string to = std::to_string(130 + dx) + " 130";
  return "touch 0 began 130 130\nwait 0.1\ntouch 0 moved " + to + "\nwait " + std::to_string(seconds) +
         "\ntouch 0 ended " + to + "\nwait 0.2\n";
}
const std::string kPressF = "key f down\nwait 0.1\nkey f up\n";

TEST(ScreenScriptsDemoProgramTest, TheFKeySwingsTheDoorOnlyWhileTheVisitorStandsInTheDoorway) {
  const testing::ProgramResult r =
      Play("ScreenScriptsDemo", "wait 0.5\n" + kPressF + "wait 1\n" +        // away
                                    Walk(100, 1.3) + kPressF + "wait 2\n" +  // opens
                                    kPressF + "wait 2\n" +                   // shuts
                                    kPressF + "wait 2\n" +                   // opens
                                    Walk(-100, 1) + kPressF + "wait 2\n");
  // The hint, and where the leaf comes to rest: shut (0) or open (88 degrees about y).
  std::vector<std::string> door;
  for (const std::string& line : Lines(r.out, "Door"))
    if (line.find("hint") != std::string::npos || line.ends_with("(0, 0, 0)") || line.ends_with("(0, 88, 0)"))
      door.push_back(line);
  EXPECT_THAT(door, ElementsAre("info: DoorLeaf: turned (0, 0, 0)", "info: Door: hint shown",
                                "info: DoorLeaf: turned (0, 88, 0)", "info: DoorLeaf: turned (0, 0, 0)",
                                "info: DoorLeaf: turned (0, 88, 0)", "info: Door: hint hidden"));
  EXPECT_THAT(Lines(r.out, "GUI Label"),
              ElementsAre("screen: GUI Label: \"Press F to open or close the door\""));
  EXPECT_THAT(
      Lines(r.out, "screen: visitor"),
      ElementsAre("screen: visitor at 246 384", "screen: visitor at 678 384", "screen: visitor at 346 384"));
}

// The whole degrees of the z angles the log reports for `name`, in order.
std::vector<int> ZAngles(const std::string& out, const std::string& name) {
  std::vector<int> angles;
  for (const std::string& line : Lines(out, "info: " + name + ": turned")) {
    int x = 0, y = 0, z = 0;
    if (std::sscanf(line.c_str(), ("info: " + name + ": turned (%d, %d, %d)").c_str(), &x, &y, &z) == 3)
      angles.push_back(z);
  }
  return angles;
}

TEST(ScreenScriptsDemoProgramTest, ThePinwheelSpinsAtASeededSpeedTheFlowerWobblesAndTheBeltScrolls) {
  const testing::ProgramResult r = Play("ScreenScriptsDemo", "wait 5.1\n");
  // A constant speed, the same for the same seed and another for another seed.
  const std::vector<int> pinwheel = ZAngles(r.out, "Pinwheel");
  ASSERT_EQ(pinwheel.size(), 6u) << r.out;
  const int perSecond = pinwheel[2] - pinwheel[1];
  EXPECT_NE(perSecond, 0);
  EXPECT_LE(std::abs(perSecond), 60);
  for (std::size_t i = 2; i < pinwheel.size(); ++i) EXPECT_NEAR(pinwheel[i] - pinwheel[i - 1], perSecond, 1);
  EXPECT_EQ(ZAngles(Play("ScreenScriptsDemo", "wait 5.1\n").out, "Pinwheel"), pinwheel);
  EXPECT_NE(ZAngles(Play("ScreenScriptsDemo", "wait 5.1\n", {"", {}, "2"}).out, "Pinwheel"), pinwheel);

  // Between 40 degrees either way, reaching both.
  const std::vector<int> wobble = ZAngles(r.out, "Wobbler");
  ASSERT_EQ(wobble.size(), 6u);
  for (const int z : wobble) EXPECT_LE(std::abs(z), 40);
  EXPECT_THAT(wobble, Contains(-40));
  EXPECT_THAT(wobble, Contains(40));

  // One texture width a second, never wrapped.
  EXPECT_THAT(Lines(r.out, "info: Belt:"),
              ElementsAre("info: Belt: texture offset (0.0, 0.0)", "info: Belt: texture offset (1.0, 0.0)",
                          "info: Belt: texture offset (2.0, 0.0)", "info: Belt: texture offset (3.0, 0.0)",
                          "info: Belt: texture offset (4.0, 0.0)", "info: Belt: texture offset (5.0, 0.0)"));
}

TEST(ScreenScriptsDemoProgramTest, AClickOnTheLawnPlantsAFlowerWhereItLands) {
  const testing::ProgramResult r =
      Play("ScreenScriptsDemo",
           "wait 0.5\nmouse 600 184 down\nwait 0.1\nmouse 600 184 up\nwait 0.5\n"
           "tap 800 200\nwait 0.5\n"
           "mouse 512 480 down\nwait 0.1\nmouse 512 480 up\nwait 0.5\n");  // no collider
  EXPECT_THAT(Lines(r.out, "screen: flower"),
              ElementsAre("screen: flower at 600 184", "screen: flower at 800 200"));
}

}  // namespace
}  // namespace app
