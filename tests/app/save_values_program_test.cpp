// Counts and indexes of the save that the game never writes, played on the game scene by the
// built program: each is read as the nearest value the game writes, with one warning for its key
// however often it is read, the stored value kept, the pet shown and no error; a warning leaves
// the exit status 0. Each run closes the information popup and plays a swipe, which counts from
// the selected pet.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/game_save_fixture.h"
#include "tests/app/program_runner.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct BadValue {
  const char* name;
  const char* key;
  const char* value;
  const char* readAs;
  const char* shown;  // what the output holds once the pet is shown
};

// A later run with Bella in slot 0, the bad value replacing or joining its key.
std::string SaveWith(const BadValue& bad) {
  std::string save = testing::LaterRunSave({{}});
  const std::string key = std::string("\t") + bad.key + "\t";
  if (const std::size_t at = save.find(key); at != std::string::npos)
    save.erase(save.rfind('\n', at) + 1, save.find('\n', at) - save.rfind('\n', at));
  return save + "int" + key + bad.value + "\n";
}

class SaveValuesProgramTest : public ::testing::TestWithParam<BadValue> {};

TEST_P(SaveValuesProgramTest, IsReadClampedWithOneWarningAndTheSaveKept) {
  const BadValue& bad = GetParam();
  const engine::testing_prefs::TempDir dir;
  const fs::path save = dir / "prefs.txt";
  engine::testing_prefs::WriteFile(save, SaveWith(bad));

  // A swipe to the left turns to the slot after the selected one and logs it.
  testing::ProgramOptions swipe;
  swipe.input = "wait 2\nclick InfoCloseButton\nwait 1\ndrag 800 400 200 400 1\nwait 11\n";
  const testing::ProgramResult result =
      testing::RunProgram({"run", "--scene", "Game", "--script", "-", "--seed", "1", "--clock",
                           "2026-01-01T08:00:00Z", "--prefs", save.string()},
                          swipe);

  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "warning: save: '" + std::string(bad.key) + "' holds " + bad.value +
                            ", which is not " + bad.readAs + "\n");
  EXPECT_THAT(result.out, HasSubstr(bad.shown));
  EXPECT_EQ(testing::SavedValue(save, bad.key), bad.value);
  EXPECT_FALSE(fs::exists(save.string() + ".corrupt"));
}

INSTANTIATE_TEST_SUITE_P(
    Game, SaveValuesProgramTest,
    ::testing::Values(
        BadValue{"PetsOwnedLowest", "PetsOwned", "-2147483648", "0 to 9; it is read as 0",
                 "screen: pet Pet0 at"},
        BadValue{"PetsOwnedAboveNine", "PetsOwned", "10", "0 to 9; it is read as 9", "screen: pet Pet0 at"},
        BadValue{"PetPrefabPastTheList", "PetPrefab0", "3", "0 to 2; it is read as 2", "screen: pet Pet0 at"},
        BadValue{"PetPrefabNegative", "PetPrefab0", "-1", "0 to 2; it is read as 0", "screen: pet Pet0 at"},
        BadValue{"PetLockedWithAPet", "PetUnlocked0", "0", "1 in a slot that holds a pet; it is read as 1",
                 "screen: pet Pet0 at"},
        BadValue{"PetCreatedInSlotNine", "PetCreated9", "1",
                 "0 outside the pet slots 0 to 8; it is read as 0", "screen: pet Pet0 at"},
        BadValue{"SelectedPetNegative", "SelectedPet", "-5", "0 to 11; it is read as 0",
                 "screen: pet Pet0 at"},
        BadValue{"SelectedPetPastTheViews", "SelectedPet", "2147483647", "0 to 11; it is read as 11",
                 "info: 12\n"},
        // A save with a pet has done its tutorial: the pet is restored, not replaced by a guest.
        BadValue{"TutorialStepNegative", "TutorialStep", "-1", "0 or more; it is read as 25",
                 "screen: pet Pet0 at"}),
    [](const ::testing::TestParamInfo<BadValue>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace app
