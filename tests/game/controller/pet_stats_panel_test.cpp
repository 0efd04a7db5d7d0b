// The statistics panel's labels and the selected-pet reader.
#include "game/controller/pet_stats_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "game/common/pet_care_record.h"
#include "game/common/saved_int_reader.h"
#include "game/controller/main_game_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/text.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Builds a statistics panel with five text labels in an otherwise bare world and checks what it
// writes to them. Four labels come from PlayerPrefs and are filled once by Start, so those values
// must be stored before the first step; the play time comes from MainGameController's static text,
// which is reset around each test so that none leaks into the next.
class PetStatsPanelTest : public ::testing::Test {
 protected:
  PetStatsPanelTest() { MainGameController::ResetStatics(); }
  ~PetStatsPanelTest() override { MainGameController::ResetStatics(); }

  GameObject& Label(const std::string& name) {
    GameObject& label = world.Create(name);
    label.AddComponent<engine::Text>();
    return label;
  }
  static std::string TextOf(const Ref<GameObject>& label) {
    return label->GetComponent<engine::Text>()->text;
  }

  // The panel as the scene builds it: its five labels, then the component.
  PetStatsPanel& BuildPanel() {
    PetStatsPanel* panel = nullptr;
    // The component is added before its labels exist; that works because Start waits for the first
    // step, when all five references are set.
    world.Build([&] {
      GameObject& object = world.Create("StatisticsPanel");
      panel = &object.AddComponent<PetStatsPanel>();
      panel->playTimeLabel = &Label("PlayTime");
      panel->experienceLabel = &Label("Experience");
      panel->levelLabel = &Label("Level");
      panel->dayLabel = &Label("Day");
      panel->coinsEarnedLabel = &Label("CoinsEarned");
    });
    return *panel;
  }

  engine::testing::HeadlessWorld world;
};

TEST_F(PetStatsPanelTest, StartFillsTheRecordLabelsOnce) {
  PlayerPrefs::SetInt(ExperienceKey, 300);
  PlayerPrefs::SetInt(LevelKey, 4);
  PlayerPrefs::SetInt(DayCountKey, 7);
  PlayerPrefs::SetInt(CoinsEarnedTotalKey, 1250);
  PetStatsPanel& panel = BuildPanel();
  world.Step();
  EXPECT_EQ(TextOf(panel.experienceLabel), "300 XP");
  EXPECT_EQ(TextOf(panel.levelLabel), "4");
  EXPECT_EQ(TextOf(panel.dayLabel), "7");
  EXPECT_EQ(TextOf(panel.coinsEarnedLabel), "1250");

  // Changed after Start has run: the label must keep 4, not follow the store to 5.
  PlayerPrefs::SetInt(LevelKey, 5);
  world.StepFrames(2);
  EXPECT_EQ(TextOf(panel.levelLabel), "4");
}

TEST_F(PetStatsPanelTest, FreshStoreShowsZeros) {
  PetStatsPanel& panel = BuildPanel();
  world.Step();
  EXPECT_EQ(TextOf(panel.experienceLabel), "0 XP");
  EXPECT_EQ(TextOf(panel.levelLabel), "0");
  // The clock text is empty after the reset, so this label stays blank where the stored numbers
  // show 0.
  EXPECT_EQ(TextOf(panel.playTimeLabel), "");
}

TEST_F(PetStatsPanelTest, PlayTimeLabelFollowsTheClockTextEveryFrame) {
  PetStatsPanel& panel = BuildPanel();
  // Set after the panel is built but before a step, so the first frame already shows it.
  MainGameController::playTimeText = "00:01:05";
  world.Step();
  EXPECT_EQ(TextOf(panel.playTimeLabel), "00:01:05");
  MainGameController::playTimeText = "00:01:06";
  world.Step();
  EXPECT_EQ(TextOf(panel.playTimeLabel), "00:01:06");
}

TEST(SavedIntReaderTest, ReadsTheStoredSelectedPet) {
  engine::testing::HeadlessWorld world;
  // Nothing is stored yet, and a missing key reads as 0.
  EXPECT_EQ(SavedIntReader::GetSelectedPet(), 0);
  PlayerPrefs::SetInt(SelectedPetKey, 11);
  EXPECT_EQ(SavedIntReader::GetSelectedPet(), 11);
}

}  // namespace
}  // namespace game
