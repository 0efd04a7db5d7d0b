// The stage menu on a small bathing area: the start in bathing mode, stage selection, the unlock
// thresholds, the button toggle and the stage hint with its timed end.
#include "game/stage/stage_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/common/pet_care_record.h"
#include "game/controller/main_game_controller.h"
#include "game/stage/stage_names.h"
#include "platform/animation/animator.h"
#include "platform/prefs/player_prefs.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/text.h"

namespace game {
namespace {

using engine::Animator;
using engine::AnimatorParameterType;
using engine::GameObject;
using engine::LogLevel;
using engine::PlayerPrefs;

// The fixture builds a small scene of three stages with their buttons, an unlock panel, a message
// popup and a hint object around one StageMenu. The tests then read active flags, animator bools,
// the log and PlayerPrefs. A test that needs the menu's start stores its prefs first, then calls
// BuildScene and Open, because the start reads the stored mode and stage only once. SelectStage,
// TryUnlockStage, ShowHint and HideHint are called directly. The statics of the menu and the
// controller outlive a test, so they are reset before and after each one.
class StageMenuTest : public ::testing::Test {
 protected:
  StageMenuTest() {
    StageMenu::ResetStatics();
    // Starts as true so that the tests can see whether the start cleared it: it turns false in
    // bathing mode and stays true otherwise.
    MainGameController::interstitialDone = true;
  }
  ~StageMenuTest() override {
    StageMenu::ResetStatics();
    MainGameController::interstitialDone = false;
  }

  // The menu's objects as the game scene lays them out: the stage sets and their parts are scene
  // objects of their own, every one active; the menu's object starts inactive (the controller
  // shows it when bathing starts). `buttonCount` below three makes the scene short of a button.
  void BuildScene(int buttonCount = 3) {
    world.Build([&] {
      for (std::size_t i = 0; i < 3; ++i) {
        a[i] = &world.Create("StageA" + std::to_string(i + 1));
        b[i] = &world.Create("StageB" + std::to_string(i + 1));
        WithBool(*b[i], StageHintBool);
        // Each stage B object has this single child, which the hint step has to switch on.
        bHints[i] = &world.Create("Reveal", b[i]);
      }
      // With two buttons, buttons[2] and locks[2] stay null, so a test on the short scene must not
      // read them.
      for (std::size_t i = 0; i < static_cast<std::size_t>(buttonCount); ++i) {
        buttons[i] = &world.Create("StageButton" + std::to_string(i + 1));
        WithBool(*buttons[i], StageButtonsBool);
        locks[i] = &world.Create("Lock", buttons[i]);
      }
      panel = &world.Create("UnlockPanel");
      panel->SetActive(false);
      popup = &world.Create("MessagePopup");
      WithBool(*popup, MessagePopupBool);
      popupText = &world.Create("Message", popup).AddComponent<engine::Text>();
      hint = &world.Create("HintObject");
      hintChild = &world.Create("Hint", hint);

      menuObject = &world.Create("StageMenu");
      menu = &menuObject->AddComponent<StageMenu>();
      menu->stageObjectsA = {a[0], a[1], a[2]};
      menu->stageObjectsB = {b[0], b[1], b[2]};
      // The array itself is shorter, so reaching for the third button is an index error and not an
      // empty reference.
      menu->stageButtons = engine::Array<engine::Ref<GameObject>>(buttonCount);
      for (int i = 0; i < buttonCount; ++i) menu->stageButtons[i] = buttons[static_cast<std::size_t>(i)];
      menu->unlockPanel = panel;
      menu->messagePopup = popup;
      menu->hintObject = hint;
      // Switched off before the Step below, so that the start waits until Open shows the object.
      menuObject->SetActive(false);
    });
    world.Step();
  }

  // Activating the object is not enough, because its start runs in the Step. A second Open does
  // not start the menu again.
  void Open() {
    menuObject->SetActive(true);
    world.Step();
  }

  static void WithBool(GameObject& object, std::string_view name) {
    object.AddComponent<Animator>().AddParameter(std::string(name), AnimatorParameterType::Bool);
  }
  static bool BoolOf(const GameObject* object, std::string_view name) {
    return object->GetComponent<Animator>()->GetBool(name);
  }
  static std::array<bool, 3> Shown(const std::array<GameObject*, 3>& set) {
    return {set[0]->activeSelf(), set[1]->activeSelf(), set[2]->activeSelf()};
  }
  // Both parts are needed: the text alone may be left over from a popup that has closed, and an
  // open popup may show another message.
  bool MessageShown(std::string_view text) const {
    return BoolOf(popup, MessagePopupBool) && popupText->text == text;
  }

  engine::testing::HeadlessWorld world;
  // Index i belongs to stage i + 1 in every array. The objects belong to the world, and another
  // BuildScene points these at the new ones.
  std::array<GameObject*, 3> a{}, b{}, bHints{}, buttons{}, locks{};
  GameObject* panel = nullptr;
  GameObject* popup = nullptr;
  engine::Text* popupText = nullptr;
  GameObject* hint = nullptr;
  GameObject* hintChild = nullptr;
  GameObject* menuObject = nullptr;
  StageMenu* menu = nullptr;
};

constexpr std::array<bool, 3> kAll{true, true, true};

TEST_F(StageMenuTest, StartOutsideBathingModeDoesNothing) {
  BuildScene();
  Open();

  // A missing key reads as 0, so this shows that the start did not store its default stage of 1.
  EXPECT_EQ(PlayerPrefs::GetInt(CurrentStageKey), 0);
  EXPECT_TRUE(MainGameController::interstitialDone);
  EXPECT_EQ(Shown(a), kAll);
  EXPECT_EQ(world.log().Count(LogLevel::Info, StageLogSuffix), 0u);
}

TEST_F(StageMenuTest, StartInBathingModeRestoresStageOneForAMissingKey) {
  PlayerPrefs::SetInt(BathingModeKey, 1);
  BuildScene();
  Open();

  EXPECT_EQ(PlayerPrefs::GetInt(CurrentStageKey), 1);
  EXPECT_FALSE(MainGameController::interstitialDone);
  // The log names the stage in effect, not the missing value.
  EXPECT_TRUE(world.log().Contains(LogLevel::Info, "1" + std::string(StageLogSuffix)));
  EXPECT_FALSE(world.log().Contains(LogLevel::Info, "0" + std::string(StageLogSuffix)));
  EXPECT_EQ(Shown(a), (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(Shown(b), (std::array<bool, 3>{true, false, false}));
  // Both stages locked: both lock marks shown.
  EXPECT_TRUE(locks[1]->activeSelf());
  EXPECT_TRUE(locks[2]->activeSelf());
}

TEST_F(StageMenuTest, StartShowsTheStoredStageAndTheLockMarksOfLockedStages) {
  PlayerPrefs::SetInt(BathingModeKey, 1);
  PlayerPrefs::SetInt(CurrentStageKey, 3);
  PlayerPrefs::SetInt(Stage2UnlockedKey, 1);
  BuildScene();
  Open();

  // Stage 3 has no unlock flag here and is shown all the same: the start trusts the stored stage
  // and uses the flags only for the lock marks.
  EXPECT_EQ(Shown(a), (std::array<bool, 3>{false, false, true}));
  EXPECT_EQ(Shown(b), (std::array<bool, 3>{false, false, true}));
  EXPECT_FALSE(locks[1]->activeSelf());
  EXPECT_TRUE(locks[2]->activeSelf());
}

TEST_F(StageMenuTest, StartWithAStageOutsideOneToThreeSwitchesNothing) {
  PlayerPrefs::SetInt(BathingModeKey, 1);
  PlayerPrefs::SetInt(CurrentStageKey, 5);
  BuildScene();
  Open();

  EXPECT_EQ(Shown(a), kAll);
  EXPECT_EQ(Shown(b), kAll);
  // The odd value is kept and not reset to 1, unlike a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt(CurrentStageKey), 5);
  EXPECT_TRUE(locks[1]->activeSelf());  // the lock marks are still set
}

TEST_F(StageMenuTest, StartRunsOnlyTheFirstTimeBathingShowsTheMenu) {
  PlayerPrefs::SetInt(BathingModeKey, 1);
  BuildScene();
  Open();
  menuObject->SetActive(false);
  world.Step();
  // Changed while the menu is hidden. If the start ran again it would show stage 2 and log a
  // second time.
  PlayerPrefs::SetInt(CurrentStageKey, 2);
  Open();

  EXPECT_EQ(world.log().Count(LogLevel::Info, StageLogSuffix), 1u);
  EXPECT_EQ(Shown(a), (std::array<bool, 3>{true, false, false}));
}

TEST_F(StageMenuTest, AShortButtonArrayEndsStartAfterTheEarlierSteps) {
  PlayerPrefs::SetInt(BathingModeKey, 1);
  BuildScene(/*buttonCount=*/2);
  Open();

  // The failure ends up in the log and stops the start midway. What came before it stands: the
  // stored stage, the shown stage and the lock mark of button 2.
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, "IndexOutOfRangeError"));
  EXPECT_EQ(PlayerPrefs::GetInt(CurrentStageKey), 1);
  EXPECT_EQ(Shown(a), (std::array<bool, 3>{true, false, false}));
  EXPECT_TRUE(locks[1]->activeSelf());
}

// SelectStage from stage 1 shown, with stage 2 locked and stage 3 unlocked unless a row says.
TEST_F(StageMenuTest, SelectStageSwitchesOnlyToUnlockedStages) {
  struct Case {
    const char* name;
    int stage;
    int stage3Flag;
    bool panelShown;
    std::array<bool, 3> shownA;
    int storedStage;
  };
  // The flag of stage 3 has three outcomes: 0 opens the unlock panel, 1 switches the stage, and
  // any other value, here 2, does neither. Stages 0 and 4 are ignored in the same way.
  const Case cases[] = {
      {"the current stage", 1, 1, false, {true, false, false}, 1},
      {"locked stage 2", 2, 1, true, {true, false, false}, 1},
      {"unlocked stage 3", 3, 1, false, {false, false, true}, 3},
      {"stage 3 flag neither 0 nor 1", 3, 2, false, {true, false, false}, 1},
      {"stage 0", 0, 1, false, {true, false, false}, 1},
      {"stage 4", 4, 1, false, {true, false, false}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetInt(BathingModeKey, 1);
    // Stored anew for each row, because the row that switches to stage 3 leaves 3 behind.
    PlayerPrefs::SetInt(CurrentStageKey, 1);
    PlayerPrefs::SetInt(Stage3UnlockedKey, c.stage3Flag);
    // Each row needs a new menu, since a menu runs its start only once.
    BuildScene();
    Open();

    menu->SelectStage(c.stage);

    // The request is remembered even when it is refused or out of range, and TryUnlockStage later
    // works on this value.
    EXPECT_EQ(menu->selectedStage, c.stage);
    EXPECT_EQ(panel->activeSelf(), c.panelShown);
    EXPECT_EQ(Shown(a), c.shownA);
    EXPECT_EQ(Shown(b), c.shownA);
    EXPECT_EQ(PlayerPrefs::GetInt(CurrentStageKey), c.storedStage);
    // Keeps this row's menu out of the steps of the next row.
    menuObject->SetActive(false);
  }
}

TEST_F(StageMenuTest, SelectingTheShownUnlockedStageOffersNoUnlock) {
  PlayerPrefs::SetInt(BathingModeKey, 1);
  PlayerPrefs::SetInt(CurrentStageKey, 2);
  PlayerPrefs::SetInt(Stage2UnlockedKey, 1);
  BuildScene();
  Open();

  menu->SelectStage(2);

  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Shown(a), (std::array<bool, 3>{false, true, false}));
}

TEST_F(StageMenuTest, UnlockNeedsTheThresholdHeldAndSpendsNothing) {
  struct Case {
    int stage;
    int coins;
    bool alreadyUnlocked;
    bool unlocks;
    std::string_view failText;
  };
  // The rows with a flag already set hold more coins than needed and still fail with the same
  // text, so the text alone does not mean too few coins. For stage 2, 499 coins fail and 500
  // succeed.
  const Case cases[] = {
      {2, 499, false, false, Stage2UnlockFailText},
      {2, 500, false, true, {}},
      {2, 900, true, false, Stage2UnlockFailText},
      {3, 999, false, false, Stage3UnlockFailText},
      {3, 1000, false, true, {}},
      {3, 5000, true, false, Stage3UnlockFailText},
  };
  // The scene is built once and never opened: unlocking works without the menu's start.
  BuildScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stage " << c.stage << ", " << c.coins << " coins");
    const std::string key = PetKey(StageUnlockedKeyPrefix, c.stage);
    PlayerPrefs::SetInt(CoinsKey, c.coins);
    PlayerPrefs::SetInt(key, c.alreadyUnlocked ? 1 : 0);
    // Closes the popup of the row before. With the text cleared as well, an old message cannot
    // pass for a new one.
    menu->HideHint();
    popupText->text.clear();
    menu->SelectStage(c.stage);
    // Selecting a stage that is already unlocked does not open the panel, so it is forced on to
    // make the hiding visible in every row.
    panel->SetActive(true);

    menu->TryUnlockStage();

    // The condition reads as (unlocks or alreadyUnlocked) ? 1 : 0, so a refused attempt must not
    // clear a flag that was set.
    EXPECT_EQ(PlayerPrefs::GetInt(key), c.unlocks || c.alreadyUnlocked ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt(CoinsKey), c.coins);
    EXPECT_FALSE(panel->activeSelf());
    if (c.unlocks)
      EXPECT_FALSE(BoolOf(popup, MessagePopupBool));
    else
      EXPECT_TRUE(MessageShown(c.failText));
  }
}

TEST_F(StageMenuTest, UnlockWithStageOneOrNothingSelectedOnlyHidesThePanel) {
  // Enough for either stage, so a lack of coins cannot be the reason that nothing is unlocked.
  PlayerPrefs::SetInt(CoinsKey, 5000);
  BuildScene();
  for (int selected : {0, 1}) {
    SCOPED_TRACE(selected);
    // Written directly, which leaves out the other effects of SelectStage.
    menu->selectedStage = selected;
    panel->SetActive(true);

    menu->TryUnlockStage();

    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(BoolOf(popup, MessagePopupBool));
    EXPECT_EQ(PlayerPrefs::GetInt(Stage2UnlockedKey), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(Stage3UnlockedKey), 0);
  }
}

TEST_F(StageMenuTest, AnUnlockedStageNeedsSelectingAgainToShow) {
  PlayerPrefs::SetInt(BathingModeKey, 1);
  PlayerPrefs::SetInt(CoinsKey, 500);
  BuildScene();
  Open();

  menu->SelectStage(2);
  menu->TryUnlockStage();
  // The unlock only stores the flag. The shown stage and the lock mark change when the stage is
  // selected again, now that its flag is 1.
  EXPECT_EQ(Shown(a), (std::array<bool, 3>{true, false, false}));
  EXPECT_TRUE(locks[1]->activeSelf());

  menu->SelectStage(2);
  EXPECT_EQ(Shown(a), (std::array<bool, 3>{false, true, false}));
  EXPECT_FALSE(locks[1]->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(CurrentStageKey), 2);
}

TEST_F(StageMenuTest, ToggleFlipsTheStageButtonsTogether) {
  BuildScene();
  // The buttons start hidden, so the first call shows them and the second hides them. Neither
  // needs the menu to be open.
  for (bool expected : {true, false}) {
    menu->Toggle();
    EXPECT_EQ(menu->buttonsShown, expected);
    for (GameObject* button : buttons) EXPECT_EQ(BoolOf(button, StageButtonsBool), expected);
  }
}

TEST_F(StageMenuTest, HintOutsideTheHintStepShowsTheNotReadyMessage) {
  PlayerPrefs::SetInt(BathingModeKey, 1);
  BuildScene();
  Open();

  menu->ShowHint();

  EXPECT_TRUE(MessageShown(StageHintNotReadyText));
  EXPECT_FALSE(StageMenu::hintStepDone);
  // HideHint closes the message popup too, not just a revealed hint.
  menu->HideHint();
  EXPECT_FALSE(BoolOf(popup, MessagePopupBool));
}

TEST_F(StageMenuTest, HintOutsideBathingModeDoesNothing) {
  BuildScene();
  StageMenu::hintStepOpen = true;

  menu->ShowHint();

  EXPECT_FALSE(StageMenu::hintStepDone);
  EXPECT_FALSE(BoolOf(popup, MessagePopupBool));
  // A hint that goes through hides this child, so its staying active shows that the call left
  // early even with the step open.
  EXPECT_TRUE(hintChild->activeSelf());
}

TEST_F(StageMenuTest, HintStepRevealsTheCurrentStageForSixSeconds) {
  PlayerPrefs::SetInt(BathingModeKey, 1);
  PlayerPrefs::SetInt(CurrentStageKey, 2);
  PlayerPrefs::SetInt(Stage2UnlockedKey, 1);
  BuildScene();
  Open();
  // The scene starts with everything active, so the reveal is switched off first to show that
  // ShowHint turns it on.
  bHints[1]->SetActive(false);
  StageMenu::hintStepOpen = true;
  // Read before the call, because the six seconds count from there.
  const double shownAt = world.engine().time().time;

  menu->ShowHint();

  EXPECT_TRUE(StageMenu::hintStepDone);
  EXPECT_FALSE(hintChild->activeSelf());
  EXPECT_TRUE(BoolOf(b[1], StageHintBool));
  EXPECT_TRUE(bHints[1]->activeSelf());
  EXPECT_FALSE(BoolOf(popup, MessagePopupBool));

  // 5.9 and 6.05 lie on either side of the six seconds, with a small margin for the length of a
  // frame.
  world.RunUntil(shownAt + 5.9);
  EXPECT_TRUE(b[1]->activeSelf());
  world.RunUntil(shownAt + 6.05);
  EXPECT_FALSE(b[1]->activeSelf());
  // The end hides the whole stage B object and not only its reveal. Stages 1 and 3 were already
  // hidden by the start, so none of the three is left.
  EXPECT_EQ(Shown(b), (std::array<bool, 3>{false, false, false}));
}

}  // namespace
}  // namespace game
