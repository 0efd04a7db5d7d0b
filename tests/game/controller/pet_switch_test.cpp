// Pet switching by a horizontal swipe (PetTouchReactions) in the real game scene: fingers go
// through the platform's touches and the touch kit's finger event, as on a device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/rewarded_ad_manager.h"
#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "game/controller/pet_touch_reactions.h"
#include "game/stage/stage_menu.h"
#include "platform/audio/audio_log.h"
#include "platform/input/input_feed.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "tests/game/controller/scene_picks.h"

namespace game {
namespace {

using engine::GameObject;
using engine::InputFeed;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::Vector2;

// Where a swipe starts on the screen (pixels, origin bottom-left).
constexpr Vector2 kSwipeStart{500.0f, 300.0f};

class PetSwitchTest : public ::testing::Test {
 protected:
  PetSwitchTest() {
    ResetSharedState();
    MainGameController::ResetStatics();
    RewardedAdManager::ResetStatics();
    StageMenu::ResetStatics();
    scenes::RegisterScenes();
  }
  ~PetSwitchTest() override {
    MainGameController::ResetStatics();
    RewardedAdManager::ResetStatics();
  }

  // A later run with pets in slots 0 and 1 (both unlocked) and an unlocked slot 2 that has none;
  // slot 0's area is focused.
  void SetUp() override {
    PlayerPrefs::SetInt(TutorialStepKey, 25);
    StorePet(0, "Luna", 0.8f);
    StorePet(1, "Max", 0.4f);
    PlayerPrefs::SetInt(PetKey(PetFlagKeyPrefix, 2), 1);
    ASSERT_TRUE(world.LoadScene(std::string(GameSceneName)));
    c = GameObject::Find(MainControllerObjectName)->GetComponent<MainGameController>().Get();
    ASSERT_TRUE(testing::CloseInfoPopup());
    world.RunFor(2.5);  // the owned pets are back
    ASSERT_TRUE(testing::PickPetArea(world, 0));
    world.RunFor(1.1);  // the pick's panels are up
    engine::AudioLog::Clear();
    world.log().Clear();
  }

  static void StorePet(int slot, const std::string& name, float energy) {
    PlayerPrefs::SetInt(PetKey(PetFlagKeyPrefix, slot), 1);
    PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, slot), 1);
    PlayerPrefs::SetString(PetKey(PetNameKeyPrefix, slot), name);
    PlayerPrefs::SetFloat(PetKey(EnergyKeyPrefix, slot), energy);
    PlayerPrefs::SetFloat(PetKey(FoodKeyPrefix, slot), 0.5f);
  }

  // One finger down, moved by `delta`, lifted: the kit reports it when it lifts.
  void Swipe(Vector2 delta) {
    InputFeed::TouchDown(0, kSwipeStart);
    world.Step();
    InputFeed::TouchMove(0, kSwipeStart + delta);
    world.Step();
    InputFeed::TouchUp(0);
    world.Step();
  }

  static int Selected() { return PlayerPrefs::GetInt(SelectedPetKey); }
  static bool Bool(std::string_view objectName, std::string_view name) {
    return GameObject::Find(objectName)->GetComponent<engine::Animator>()->GetBool(name);
  }
  // The task panel, panel A, the training and bathing buttons, the shared panel.
  static std::vector<bool> Panels() {
    return {Bool(PanelCObjectName, PanelBoolC), Bool(SharedObjectNameB, PanelBoolA),
            Bool(TrainingModeKey, TrainingModeKey), Bool(BathingButtonName, BathingModeKey),
            Bool(SharedPanelName, SharedPanelName)};
  }
  static bool Rings(int slot) {
    return Bool(PetKey(IndexedObjectPrefixA, slot), PetKey(IndexedNamePrefixA, slot)) &&
           Bool(PetKey(IndexedObjectPrefixB, slot), PetKey(IndexedNamePrefixB, slot));
  }
  static std::string Label() {
    return GameObject::Find(PetNameLabelName)->GetComponent<engine::Text>()->text;
  }
  float Energy() const { return c->energyFill->GetComponent<engine::Image>()->fillAmount(); }
  static PetTouchReactions& Reactions() { return *engine::Object::FindObjectOfType<PetTouchReactions>(); }
  std::vector<std::string> Infos() { return world.log().Messages(LogLevel::Info); }
  std::vector<std::string> Problems() {
    std::vector<std::string> lines = world.log().Messages(LogLevel::Error);
    for (std::string& w : world.log().Messages(LogLevel::Warning)) lines.push_back(std::move(w));
    return lines;
  }
  static std::vector<std::string> TaskEndPlays() {
    std::vector<std::string> plays;
    for (const engine::AudioLogEntry& entry : engine::AudioLog::Entries())
      if (entry.kind == engine::AudioLogKind::Play && entry.objectName.starts_with("TaskEnd"))
        plays.push_back(entry.objectName);
    return plays;
  }

  engine::testing::HeadlessWorld world;
  MainGameController* c = nullptr;
};

TEST_F(PetSwitchTest, ALeftSwipeSelectsTheNextPetAndReopensThePanels) {
  ASSERT_EQ(Selected(), 0);
  Swipe({-200.0f, 20.0f});

  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(Infos(), std::vector<std::string>{"1"});
  EXPECT_EQ(Panels(), (std::vector<bool>{false, false, false, false, false}));
  EXPECT_FLOAT_EQ(Energy(), 0.4f);
  EXPECT_TRUE(Rings(1));
  EXPECT_FALSE(Rings(0));
  EXPECT_EQ(TaskEndPlays(), (std::vector<std::string>{"TaskEndC", "TaskEndA", "TaskEndB"}));
  EXPECT_TRUE(c->taskEndObjectA->activeSelf());

  world.RunFor(0.8);
  EXPECT_EQ(Panels(), (std::vector<bool>{true, true, true, true, true}));
  EXPECT_EQ(Label(), "Max");
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(PetSwitchTest, ARightSwipeSelectsThePreviousPet) {
  PlayerPrefs::SetInt(SelectedPetKey, 1);
  Swipe({150.0f, -40.0f});
  EXPECT_EQ(Selected(), 0);
  EXPECT_FLOAT_EQ(Energy(), 0.8f);
  world.RunFor(0.8);
  EXPECT_EQ(Label(), "Luna");
}

// Only a mostly horizontal swipe counts; it is logged before anything is tested.
TEST_F(PetSwitchTest, OnlyAHorizontalSwipeCounts) {
  struct Row {
    Vector2 delta;
    int selected;
  };
  const std::vector<Row> rows = {{{-100, 50}, 2}, {{100, -50}, 0}, {{50, 50}, 1},
                                 {{-50, -50}, 1}, {{0, 0}, 1},     {{10, -80}, 1}};
  for (const Row& row : rows) {
    PlayerPrefs::SetInt(SelectedPetKey, 1);
    world.log().Clear();
    Swipe(row.delta);
    EXPECT_EQ(Selected(), row.selected) << row.delta.x << ", " << row.delta.y;
    EXPECT_EQ(Infos().size(), row.selected == 1 ? 0u : 1u);
  }
}

// A refused swipe logs the target slot and changes nothing else.
TEST_F(PetSwitchTest, RefusedSwipesOnlyLogTheirTarget) {
  struct Row {
    const char* what;
    int selected;
    float dx;
    std::string logged;
    std::string_view key;  // set to 1 for the swipe (empty: none)
    bool busy;
  };
  const std::vector<Row> rows = {
      {"past the last slot", 8, -200, "9", {}, true},
      {"before the first slot", 0, 200, "-1", {}, true},
      {"a locked slot", 2, -200, "3", {}, true},
      {"bathing", 0, -200, "1", BathingModeKey, true},
      {"the drag task", 0, -200, "1", DragTaskModeKey, true},
      {"no area focused", 0, -200, "1", {}, false},
  };
  for (const Row& row : rows) {
    PlayerPrefs::SetInt(SelectedPetKey, row.selected);
    if (!row.key.empty()) PlayerPrefs::SetInt(row.key, 1);
    GameFlags::busy = row.busy;
    const std::vector<bool> panels = Panels();
    world.log().Clear();
    engine::AudioLog::Clear();
    Swipe({row.dx, 0});
    EXPECT_EQ(Selected(), row.selected) << row.what;
    EXPECT_EQ(Infos(), std::vector<std::string>{row.logged}) << row.what;
    EXPECT_EQ(Panels(), panels) << row.what;
    EXPECT_EQ(TaskEndPlays(), std::vector<std::string>{}) << row.what;
    if (!row.key.empty()) PlayerPrefs::SetInt(row.key, 0);
  }
}

// Slot 2 is unlocked but holds no pet yet: the panels close and stay closed, the label keeps its
// text.
TEST_F(PetSwitchTest, ASwitchToASlotWithoutAPetKeepsThePanelsClosed) {
  PlayerPrefs::SetInt(SelectedPetKey, 1);
  const std::string label = Label();
  Swipe({-200.0f, 0.0f});
  EXPECT_EQ(Selected(), 2);
  EXPECT_TRUE(Rings(2));
  world.RunFor(1.0);
  EXPECT_FALSE(Bool(PanelCObjectName, PanelBoolC));
  EXPECT_FALSE(Bool(TrainingModeKey, TrainingModeKey));
  EXPECT_EQ(Label(), label);
  EXPECT_EQ(TaskEndPlays(), (std::vector<std::string>{"TaskEndC", "TaskEndA", "TaskEndB"}));
}

TEST_F(PetSwitchTest, ADisabledSwitchIgnoresSwipes) {
  Reactions().set_enabled(false);
  Swipe({-200.0f, 0.0f});
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(Infos(), std::vector<std::string>{});
  Reactions().set_enabled(true);
  Swipe({-200.0f, 0.0f});
  EXPECT_EQ(Selected(), 1);
}

// Coming back to the game during the area tour restarts it at 7 and hides its prompt and marks
// (those that are shown); the HUD shows the day counter, the level progress and the coins again.
TEST_F(PetSwitchTest, BackToTheGameRestartsTheAreaTour) {
  PetTouchReactions& reactions = Reactions();
  const std::vector<std::pair<int, int>> steps = {{5, 5}, {6, 7}, {9, 7}, {12, 7}, {13, 13}};
  for (const auto& [stored, after] : steps) {
    PlayerPrefs::SetInt(TutorialStepKey, stored);
    for (const auto* object :
         {&reactions.tutorialObjectA, &reactions.tutorialObjectB, &reactions.tutorialObjectC,
          &reactions.tutorialObjectD, &reactions.tutorialObjectE})
      (*object)->SetActive(true);
    reactions.OnBackToGameClicked();
    EXPECT_EQ(PlayerPrefs::GetInt(TutorialStepKey), after) << stored;
    const bool hidden = stored != after;
    EXPECT_EQ(reactions.tutorialObjectA->activeSelf(), !hidden) << stored;
    EXPECT_EQ(reactions.tutorialObjectC->activeSelf(), !hidden) << stored;
    EXPECT_EQ(reactions.tutorialObjectE->activeSelf(), !hidden) << stored;
  }

  // B and C go only with A; D and E whenever they are shown.
  PlayerPrefs::SetInt(TutorialStepKey, 8);
  reactions.tutorialObjectA->SetActive(false);
  reactions.tutorialObjectB->SetActive(true);
  reactions.tutorialObjectD->SetActive(true);
  reactions.OnBackToGameClicked();
  EXPECT_TRUE(reactions.tutorialObjectB->activeSelf());
  EXPECT_FALSE(reactions.tutorialObjectD->activeSelf());

  PlayerPrefs::SetFloat(LevelProgressKey, 0.6f);
  PlayerPrefs::SetInt(CoinsKey, 740);
  reactions.OnBackToGameClicked();
  EXPECT_FLOAT_EQ(c->experienceFill->GetComponent<engine::Image>()->fillAmount(), 0.6f);
  EXPECT_EQ(c->coinsText->GetComponent<engine::Text>()->text, "740");
  EXPECT_TRUE(GameObject::Find(SharedObjectNameA)->transform().GetChild(1).gameObject().activeSelf());
  EXPECT_TRUE(c->experienceBar->activeSelf());
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace game
