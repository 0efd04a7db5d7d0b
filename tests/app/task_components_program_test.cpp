// The program plays the task components scene from an input script: `petcare run --scene
// TaskComponents --script` prints what each component does, the checkpoint's count lines in order,
// the steered dog's states, figures, shadow and gate as the joystick moves it, the stroke
// surface's colours, and no warning or error; and the parts that act on the save: the follow
// camera's tracking clamp, the collectible's receptacle and the flag readers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(TaskComponentsProgramTest, TheProgramShowsEachComponentActingUnderTheScript) {
  const engine::testing_prefs::TempDir dir;
  const testing::ProgramResult r =
      testing::RunProgram({"run", "--scene", "TaskComponents", "--seed", "3", "--script",
                           (std::filesystem::path(APP_SCRIPTS_DIR) / "task_components.txt").string(),
                           "--prefs", (dir / "record.prefs").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string log = r.out + r.err;
  EXPECT_THAT(log, Not(HasSubstr("warning:")));
  EXPECT_THAT(log, Not(HasSubstr("error:")));
  // What the components do, in the script's order; the checkpoint's lines, in their own order.
  const std::vector<std::vector<std::string>> sequences{
      {"info: scene loaded: TaskComponents", "info: dog at the marker: SlotDog0(Clone) at (-2.5, -1.0, 5.0)",
       "info: Backdrop: scale (-12.3, -9.2, 4.0)", "info: ScreenFade: alpha 0.99",
       "info: Spinner: turned -30.0 degrees", "info: MapCamera: at (-1.3, 10.0, 6.0), size 5.00, roll 0.0",
       "info: LookAroundRig: yaw 60.0, pitch 0.0", "size 2.50, roll 0.0", "info: ScreenFade: alpha 0.00"},
      {"checkpoints counted: 0\ninfo: checkpoint entered: 2",
       "checkpoints counted: 1\ninfo: checkpoint entered: 1",
       "checkpoints counted: 1\ninfo: checkpoint entered: 3",
       "checkpoints counted: 2\ninfo: checkpoint entered: 2",
       "checkpoints counted: 2\ninfo: checkpoint entered: 1",
       "checkpoints counted: 3\ninfo: checkpoint entered: 3"},
      // The joystick steers the dog: each state once per stick region, the running figure while
      // it moves and the resting one where it stopped, the gate entered on the way out and again
      // backing away, the shadow lagging behind and then back at its first distance.
      {"info: SwapTarget", "info: RestingDog: shown at (-3.0, -1.0, 3.0)",
       "info: DogShadow: (0.0, -0.5, -1.0) from the dog", "info: JoystickDog: JoystickDog_run, speed 5.0,",
       "info: RestingDog: hidden, the running figure shows",
       "info: DogShadow: (0.0, -0.5, -1.3) from the dog", "info: False",
       "info: JoystickDog: JoystickDog_walk, speed 2.0,", "info: JoystickDog: JoystickDog_back, speed 0.0,",
       "info: False", "info: JoystickDog: JoystickDog_idle, speed 0.0, at (-1.7, -1.5, 5.1)",
       "info: RestingDog: shown at (-1.7, -1.0, 5.1)", "0.0, -0.5, -1.0) from the dog"},
      // The stroke player is armed with the V and a 0.8 threshold: the pan's drag misses, the V matches.
      {"info: StrokeSurface: threshold 0.80, white", "info: StrokeSurface: threshold 0.80, red",
       "info: StrokeSurface: threshold 0.80, green"}};
  for (const std::vector<std::string>& sequence : sequences) {
    std::size_t at = 0;
    for (const std::string& line : sequence) {
      const std::size_t found = r.out.find(line, at);
      ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << line << "\n" << r.out;
      at = found + line.size();
    }
  }
  // The stick's corner of the screen does not turn the look-around rig.
  const std::size_t steered = r.out.find("JoystickDog: JoystickDog_run");
  ASSERT_NE(steered, std::string::npos);
  EXPECT_EQ(r.out.find("LookAroundRig:", steered), std::string::npos) << r.out;
}

// Plays the scene for `seconds` on a save holding `save`; returns the run and the save after it.
struct SavedRun {
  testing::ProgramResult run;
  std::string save;
};
SavedRun PlayOnSave(const std::string& save, int seconds) {
  const engine::testing_prefs::TempDir dir;
  const std::string prefs = (dir / "record.prefs").string();
  engine::testing_prefs::WriteFile(prefs, save);
  SavedRun r;
  r.run = testing::RunProgram({"run", "--scene", "TaskComponents", "--seed", "3", "--seconds",
                               std::to_string(seconds), "--prefs", prefs});
  r.save = testing::RunProgram({"prefs", "--prefs", prefs}).out;
  return r;
}

TEST(TaskComponentsProgramTest, TheCollectiblesReceptacleFlagFollowsItInAndOut) {
  const SavedRun r = PlayOnSave("petcare-prefs 1\n", 4);
  ASSERT_EQ(r.run.status, 0) << r.run.err;
  EXPECT_THAT(r.run.out + r.run.err, Not(HasSubstr("error:")));
  // In, then out: leaving the first collectible's receptacle logs the cleared flag.
  const std::vector<std::string> lines{"info: Collectible0: outside its receptacle, flag 0",
                                       "info: Collectible0: in its receptacle, flag 1", "info: 0\n",
                                       "info: Collectible0: outside its receptacle, flag 0"};
  std::size_t at = 0;
  for (const std::string& line : lines) {
    const std::size_t found = r.run.out.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << line << "\n" << r.run.out;
    at = found + line.size();
  }
  EXPECT_THAT(r.save, HasSubstr("Collectible0\tint\t0\n"));
  // Outside the tracking task the follow camera stays where the scene put it.
  EXPECT_THAT(r.run.out, HasSubstr("info: FollowCamera: at (150.00, 20.00, 140.00)\n"));
  EXPECT_THAT(r.run.out, Not(HasSubstr("info: FollowCamera: at (162")));
}

TEST(TaskComponentsProgramTest, WithTheSavedModesTheFollowCameraKeepsToItsBoxAndTheReadersReadThem) {
  const SavedRun r =
      PlayOnSave("petcare-prefs 1\nint\tTrackingMode\t1\nint\tBathingMode\t1\nint\tTaskFlag\t1\n", 1);
  ASSERT_EQ(r.run.status, 0) << r.run.err;
  EXPECT_THAT(r.run.out + r.run.err, Not(HasSubstr("error:")));
  // Started above and beside the tracking box, it is held at the box's nearest corner.
  EXPECT_THAT(r.run.out, HasSubstr("info: FollowCamera: at (162.00, 13.27, 127.00)\n"));
  EXPECT_THAT(r.run.out, Not(HasSubstr("info: FollowCamera: at (150")));
  EXPECT_THAT(r.run.out, HasSubstr("info: StageFlagReader: BathingMode 1\n"));
  EXPECT_THAT(r.run.out, HasSubstr("info: PrefsFlagReader: TaskFlag 1\n"));
}

}  // namespace
}  // namespace app
