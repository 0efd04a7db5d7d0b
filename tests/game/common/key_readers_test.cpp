// The game's kept key readers read the current store as StoredInt(key) reads it, through every
// way the game changes that store: a write in place, a key deleted and written again, the whole
// content replaced, and the store reset between runs.
#include "game/common/key_readers.h"

#include <gtest/gtest.h>

#include "game/common/scene_access.h"
#include "platform/prefs/player_prefs.h"

namespace game {
namespace {

using engine::PlayerPrefs;

class KeyReadersTest : public ::testing::Test {
 protected:
  KeyReadersTest() { PlayerPrefs::ResetForTests(); }
  ~KeyReadersTest() override { PlayerPrefs::ResetForTests(); }

  static void ExpectSame() {
    EXPECT_EQ(StoredInt(FreePlayModeReader), StoredInt(FreePlayModeKey));
    EXPECT_EQ(StoredInt(SelectedPetReader), StoredInt(SelectedPetKey));
  }
};

TEST_F(KeyReadersTest, AReaderFollowsEveryChangeOfTheCurrentStore) {
  ExpectSame();  // missing
  PlayerPrefs::SetInt(FreePlayModeKey, 1);
  ExpectSame();
  PlayerPrefs::SetInt(FreePlayModeKey, 0);
  PlayerPrefs::SetInt(SelectedPetKey, 4);
  ExpectSame();
  PlayerPrefs::DeleteKey(FreePlayModeKey);
  ExpectSame();
  PlayerPrefs::SetInt(FreePlayModeKey, 1);
  EXPECT_EQ(StoredInt(FreePlayModeReader), 1);

  const engine::PrefsImage image = PlayerPrefs::Store().Snapshot();
  PlayerPrefs::DeleteAll();
  ExpectSame();
  PlayerPrefs::Store().Restore(image);
  EXPECT_EQ(StoredInt(SelectedPetReader), 4);

  PlayerPrefs::ResetForTests();
  EXPECT_EQ(StoredInt(FreePlayModeReader), 0);
  PlayerPrefs::SetInt(SelectedPetKey, 7);
  EXPECT_EQ(StoredInt(SelectedPetReader), 7);
  EXPECT_EQ(SelectedPet(), 7);
}

}  // namespace
}  // namespace game
