// The tutorial and the random task hint on the controller rig (the prompt table, the next and tap
// handlers, the skip, the hint's draws), and the tutorial played through the real game scene: a
// first run from the guest's arrival to the pet introduction, and the rest of both stages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/rewarded_ad_manager.h"
#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "game/menu/main_menu_controller.h"
#include "game/stage/stage_menu.h"
#include "platform/audio/audio_log.h"
#include "platform/loop/time.h"
#include "platform/math/random.h"
#include "platform/runtime/exceptions.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "scenes/scenes.h"
#include "tests/game/controller/controller_rig_fixture.h"
#include "tests/game/controller/scene_picks.h"

namespace game {
namespace {

using engine::Animator;
using engine::AudioLog;
using engine::LogLevel;
using engine::PlayerPrefs;

// Draws of the random hint: seeds the engine's generator so that its next integer draw in [0, 2)
// is `entry`.
void SeedNextDraw(int entry) {
  for (int seed = 1;; ++seed) {
    engine::Random::InitState(seed);
    if (engine::Random::Range(0, 2) != entry) continue;
    engine::Random::InitState(seed);
    return;
  }
}

int PlaysOf(std::string_view objectName) {
  int plays = 0;
  for (const engine::AudioLogEntry& entry : AudioLog::Entries())
    plays += entry.kind == engine::AudioLogKind::Play && entry.objectName == objectName;
  return plays;
}

// The controller rig with what the tutorial addresses besides the start-up's objects: the marks,
// the mode buttons, the task buttons with their hint bools, the sounds and the info popup. The
// rig starts as a first run (the tick stays off); each test then stores the step it plays.
class TutorialRig : public testing::ControllerRig {
 protected:
  void SetUp() override {
    Build();
    AddTutorialObjects();
    world.Step();
    AudioLog::Clear();
  }

  void AddTutorialObjects() {
    AddChildren(*c->energyBar, "EnergyPart", 3);          // 2: the energy mark
    AddChildren(*c->experienceBar, "ExperiencePart", 4);  // 3: the experience mark
    AddChildren(*c->coinsText, "CoinsPart", 2);           // 1: the coins mark
    world.Create("AverageMark", c->totalTasksBar.Get());  // 2: the average mark
    world.Create("StatisticsMark", c->statisticsPanel.Get());
    for (GameObject* mark : Marks()) mark->SetActive(false);

    Switch(std::string(TrainingModeKey), TrainingModeKey);
    Switch(std::string(BathingButtonName), BathingModeKey);
    c->taskButtons = Array<Ref<GameObject>>(2);
    for (int i = 0; i < 2; ++i) {
      GameObject& button = Switch("TaskButton" + std::to_string(i), TrainingButtonHintBool);
      button.GetComponent<Animator>()->AddParameter(std::string(BathingButtonHintBool),
                                                    engine::AnimatorParameterType::Bool);
      button.SetActive(false);
      c->taskButtons[i] = button;
    }
    c->tutorialSound = Sound("TutorialSound");
    c->taskStartSound = Sound("TaskStartSound");
    c->infoPopup = Switch("InfoPopup", InfoPopupBool);
  }

  GameObject& Mark(const Ref<GameObject>& owner, int child) { return ChildOf(owner, child); }
  GameObject& ExperienceMark() { return Mark(c->experienceBar, 3); }
  GameObject& SharedMark() { return ChildOf(Ref<GameObject>(Named(SharedObjectNameA)), 0); }
  GameObject& CoinsMark() { return Mark(c->coinsText, 1); }
  GameObject& EnergyMark() { return Mark(c->energyBar, 2); }
  GameObject& AverageMark() { return Mark(c->totalTasksBar, 2); }
  GameObject& StatisticsMark() { return Mark(c->statisticsPanel, 0); }
  std::vector<GameObject*> Marks() {
    return {&ExperienceMark(), &SharedMark(), &CoinsMark(), &EnergyMark(), &AverageMark(), &StatisticsMark()};
  }
  // Which of experience, shared, coins, energy, average and statistics marks are on.
  std::vector<bool> MarkStates() {
    std::vector<bool> states;
    for (GameObject* mark : Marks()) states.push_back(mark->activeSelf());
    return states;
  }

  std::string PromptText() { return TextOn(ChildOf(c->hintPointer, 0)).text; }
  bool PromptShown() {
    return c->hintPointer->activeSelf() && AnimatorOn(c->hintPointer).GetBool(HintPointerBool);
  }
  static bool Bool(const Ref<GameObject>& object, std::string_view name) {
    return AnimatorOn(object).GetBool(name);
  }
  bool Bool(std::string_view objectName, std::string_view name) {
    return Named(objectName).GetComponent<Animator>()->GetBool(name);
  }
  static void SetStep(int step) { PlayerPrefs::SetInt(TutorialStepKey, step); }
  static int StoredStep() { return PlayerPrefs::GetInt(TutorialStepKey); }

 private:
  void AddChildren(GameObject& parent, const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) world.Create(prefix + std::to_string(i), &parent);
  }
  GameObject& Switch(const std::string& name, std::string_view boolName) {
    GameObject& object = world.Create(name);
    object.AddComponent<Animator>().AddParameter(std::string(boolName), engine::AnimatorParameterType::Bool);
    return object;
  }
  GameObject& Sound(const std::string& name) {
    GameObject& object = world.Create(name);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClip::Create(name + "_clip", 0.5f);
    source.playOnAwake = false;
    return object;
  }
};

// --- the prompt table

struct PromptCase {
  int step;
  bool focused;
  std::string_view text;  // empty: no prompt
  int stored;             // the step afterwards
};

class PromptTableTest : public TutorialRig, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PromptTableTest, ShowsTheStepsPromptAndStoresTheNextStep) {
  const PromptCase& row = GetParam();
  SetStep(row.step);
  GameFlags::busy = row.focused;
  c->ShowTutorialPrompt();

  EXPECT_EQ(StoredStep(), row.stored);
  EXPECT_EQ(PromptShown(), !row.text.empty());
  EXPECT_EQ(PromptText(), row.text);
  EXPECT_EQ(PlaysOf("TaskStartSound"), 1);  // in every case
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PromptTableTest,
    ::testing::Values(PromptCase{3, false, TutorialText3, 4}, PromptCase{4, false, TutorialText4, 5},
                      PromptCase{5, false, TutorialText5, 6}, PromptCase{7, true, TutorialText7, 8},
                      PromptCase{8, true, TutorialText8, 9}, PromptCase{9, true, TutorialText9, 9},
                      PromptCase{10, true, TutorialText10, 10}, PromptCase{11, true, TutorialText11, 12},
                      PromptCase{12, true, TutorialText12, 13}, PromptCase{13, true, TutorialText13, 30},
                      PromptCase{14, true, TutorialText14, 15}, PromptCase{15, true, TutorialText15, 16},
                      PromptCase{16, true, TutorialText16, 17}, PromptCase{17, true, TutorialText17, 18},
                      // The area's prompts need a focused area; the interface tour does not.
                      PromptCase{3, true, TutorialText3, 4}, PromptCase{7, false, {}, 7},
                      PromptCase{13, false, {}, 13}, PromptCase{17, false, {}, 17},
                      // Steps without a prompt only play the sound.
                      PromptCase{0, true, {}, 0}, PromptCase{6, true, {}, 6}, PromptCase{18, true, {}, 18},
                      PromptCase{19, true, {}, 19}, PromptCase{25, true, {}, 25},
                      PromptCase{30, true, {}, 30}, PromptCase{-1, true, {}, -1}));

// Marks in the order experience, shared, coins, energy, average, statistics.
TEST_F(TutorialRig, PromptsSwitchTheirMarks) {
  struct Row {
    int step;
    std::vector<bool> before;
    std::vector<bool> after;
  };
  const std::vector<Row> rows = {
      {4, {false, false, false, false, false, false}, {true, true, true, false, false, false}},
      {5, {true, true, true, false, false, false}, {false, false, false, false, false, false}},
      {8, {false, false, false, false, false, false}, {false, true, false, true, true, false}},
      {9, {false, true, false, true, true, false}, {false, false, false, false, false, true}},
  };
  GameFlags::busy = true;
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < row.before.size(); ++i) Marks()[i]->SetActive(row.before[i]);
    SetStep(row.step);
    c->ShowTutorialPrompt();
    EXPECT_EQ(MarkStates(), row.after) << "step " << row.step;
  }
}

TEST_F(TutorialRig, Step11RestoresTheTrainingAndBathingButtons) {
  GameFlags::busy = true;
  SetStep(11);
  c->ShowTutorialPrompt();
  EXPECT_TRUE(Bool(TrainingModeKey, TrainingModeKey));
  EXPECT_TRUE(Bool(BathingButtonName, BathingModeKey));
}

// A later run starts with the hint pointer hidden: a prompt brings it up with its text.
TEST_F(TutorialRig, APromptShowsAHiddenHintPointer) {
  c->hintPointer->SetActive(false);
  SetStep(3);
  c->ShowTutorialPrompt();
  EXPECT_TRUE(PromptShown());
}

TEST_F(TutorialRig, AMissingMarkEndsThePromptAfterTheStepsDone) {
  engine::Object::DestroyImmediate(Ref<GameObject>(ExperienceMark()));
  SetStep(4);
  EXPECT_THROW(c->ShowTutorialPrompt(), engine::IndexOutOfRangeError);
  EXPECT_TRUE(PromptShown());  // the prompt came before the marks
  EXPECT_EQ(StoredStep(), 4);
}

// --- next, tap and the pet introduction

TEST_F(TutorialRig, NextAtTheFirstRunWelcomesAndStartsTheTick) {
  c->guestPetState = 1.0f;
  AnimatorOn(c->hintPointer).SetBool(HintPointerBool, true);
  c->OnTutorialNext();
  c->tickOn = false;  // the rig has no task content for the tick

  EXPECT_EQ(c->guestPetState, 2.0f);
  EXPECT_FALSE(AnimatorOn(c->hintPointer).GetBool(HintPointerBool));
  EXPECT_TRUE(c->petIntroPanel->activeSelf());
  EXPECT_TRUE(Bool(c->petIntroPanel, PetIntroOpenBool));
  EXPECT_EQ(TextOn(ChildOf(Ref<GameObject>(ChildOf(c->petIntroPanel, 0)), 1)).text,
            std::string(WelcomeTextA) + std::string(WelcomeTextB));
  EXPECT_EQ(StoredStep(), 0);
  EXPECT_FALSE(c->IsInvoking("ShowTutorialPrompt"));
}

TEST_F(TutorialRig, NextShowsTheFollowingPrompt1sLater) {
  SetStep(3);
  AnimatorOn(c->hintPointer).SetBool(HintPointerBool, true);
  c->OnTutorialNext();
  EXPECT_FALSE(AnimatorOn(c->hintPointer).GetBool(HintPointerBool));
  EXPECT_EQ(PlaysOf("TutorialSound"), 1);
  const double now = static_cast<double>(engine::Time::time());
  world.RunUntil(now + 0.98);
  EXPECT_EQ(StoredStep(), 3);
  world.RunUntil(now + 1.02);
  EXPECT_EQ(StoredStep(), 4);
  EXPECT_EQ(PromptText(), TutorialText3);
}

// Marks in the order experience, shared, coins, energy, average, statistics (all on before).
TEST_F(TutorialRig, NextClearsTheMarksOfTheToursBehindIt) {
  struct Row {
    int step;
    std::vector<bool> after;
    bool prompt;
    int tutorialSounds;
  };
  const std::vector<Row> rows = {
      {5, {true, true, true, true, true, true}, true, 1},
      {7, {true, false, true, false, false, true}, true, 1},
      {13, {false, false, false, false, false, true}, true, 1},
      {25, {false, false, false, false, false, true}, true, 1},
      {30, {false, false, false, false, false, true}, false, 2},
  };
  for (const Row& row : rows) {
    for (GameObject* mark : Marks()) mark->SetActive(true);
    c->CancelInvoke();
    AudioLog::Clear();
    SetStep(row.step);
    c->OnTutorialNext();
    EXPECT_EQ(MarkStates(), row.after) << "step " << row.step;
    EXPECT_EQ(c->IsInvoking("ShowTutorialPrompt"), row.prompt) << "step " << row.step;
    EXPECT_EQ(PlaysOf("TutorialSound"), row.tutorialSounds) << "step " << row.step;
  }
}

TEST_F(TutorialRig, TapsGoFromTheWelcomeThroughThePetIntroductionToTheTour) {
  PlayerPrefs::SetString(PetKey(PetNameKeyPrefix, 0), "Luna");
  c->petIntroPanel->SetActive(true);
  AnimatorOn(c->petIntroPanel).SetBool(PetIntroOpenBool, true);

  c->OnTutorialTap();
  c->tickOn = false;
  EXPECT_EQ(StoredStep(), 1);
  EXPECT_EQ(WaypointState::waypointIndex, 5);
  EXPECT_TRUE(c->gameUi->activeSelf());
  EXPECT_FALSE(Bool(c->petIntroPanel, PetIntroOpenBool));
  EXPECT_EQ(PlaysOf("ButtonSound"), 1);

  const double now = static_cast<double>(engine::Time::time());
  world.RunUntil(now + 1.48);
  EXPECT_EQ(StoredStep(), 1);
  world.RunUntil(now + 1.52);
  EXPECT_EQ(StoredStep(), 2);
  EXPECT_TRUE(Bool(c->petIntroPanel, PetIntroOpenBool));
  const Ref<GameObject> content(ChildOf(c->petIntroPanel, 0));
  EXPECT_EQ(TextOn(ChildOf(content, 1)).text,
            std::string(PetIntroTextA) + "Luna" + std::string(PetIntroTextB));
  EXPECT_TRUE(ChildOf(content, 2).activeSelf());
  EXPECT_EQ(TextOn(ChildOf(content, 2)).text, "Luna");

  c->OnTutorialTap();
  EXPECT_EQ(StoredStep(), 3);
  EXPECT_TRUE(PromptShown());
  EXPECT_EQ(PromptText(), TutorialTapText);
  EXPECT_FALSE(c->petIntroPanel->activeSelf());
  EXPECT_TRUE(Bool(ButtonBarObjectName, PanelBoolB));
  EXPECT_TRUE(Bool(MenuSceneName, FreePlayModeKey));
  EXPECT_TRUE(c->experienceBar->activeSelf());  // the day counter
  EXPECT_FALSE(c->energyBar->activeSelf());
  EXPECT_EQ(PlaysOf("DayCounterSound"), 1);
  EXPECT_FALSE(c->pets[1]);  // no pet is created before step 4
}

TEST_F(TutorialRig, ThePetIntroductionActsOnlyAtStep1) {
  SetStep(3);
  c->ShowPetIntroduction();
  EXPECT_EQ(StoredStep(), 3);
  EXPECT_FALSE(Bool(c->petIntroPanel, PetIntroOpenBool));
}

TEST_F(TutorialRig, ATapFromStep4CreatesTheNextPet) {
  StorePet(0, 0, "Luna", 0.5f, 0.5f, 0.5f);
  PlayerPrefs::SetInt(PetKey(PetFlagKeyPrefix, 1), 1);
  SetStep(4);
  c->OnTutorialTap();
  EXPECT_EQ(PlayerPrefs::GetInt(PetKey(CollectibleFoundKeyPrefix, 1)), 1);
  EXPECT_TRUE(c->pets[1]);
  EXPECT_EQ(StoredStep(), 4);
}

// --- skip

TEST_F(TutorialRig, SkipMovesToTheNextStagesStart) {
  const std::vector<std::pair<int, int>> rows = {{-1, 7},  {0, 7},   {3, 7},   {5, 7},   {6, 6},
                                                 {7, 13},  {12, 13}, {13, 13}, {14, 25}, {17, 25},
                                                 {18, 18}, {25, 25}, {30, 30}};
  for (const auto& [stored, after] : rows) {
    AudioLog::Clear();
    AnimatorOn(c->hintPointer).SetBool(HintPointerBool, true);
    SetStep(stored);
    c->OnSkipTutorialClicked();
    EXPECT_EQ(StoredStep(), after) << "from " << stored;
    EXPECT_FALSE(AnimatorOn(c->hintPointer).GetBool(HintPointerBool));
    EXPECT_EQ(PlaysOf("ButtonSound"), 1);
  }
}

// --- the random task hint

class TaskHintTest : public TutorialRig {
 protected:
  void Focus(int area, bool itemsPlaced) {
    GameFlags::busy = true;
    PlayerPrefs::SetInt(SelectedPetKey, area);
    if (itemsPlaced) {
      PlayerPrefs::SetInt(PetKey(CareItemAName, area), 1);
      PlayerPrefs::SetInt(PetKey(CareItemBKeyPrefix, area), 1);
    }
    c->taskHintLocked = false;
  }
  GameObject& Button(int i) { return *c->taskButtons[i]; }
  bool Hint(int i, std::string_view name) { return Bool(c->taskButtons[i], name); }
};

TEST_F(TaskHintTest, WithoutAFocusedAreaBothTaskButtonsStayHidden) {
  Button(0).SetActive(true);
  Button(1).SetActive(true);
  c->taskHintLocked = false;
  c->HintRandomTaskButton();
  EXPECT_FALSE(Button(0).activeSelf());
  EXPECT_FALSE(Button(1).activeSelf());
  EXPECT_FALSE(c->taskHintLocked);  // still looking, once an area is focused
}

TEST_F(TaskHintTest, CareItemsNotBothPlacedLockTheHintAndShowNothing) {
  Focus(2, false);
  PlayerPrefs::SetInt(PetKey(CareItemAName, 2), 1);
  c->HintRandomTaskButton();
  EXPECT_TRUE(c->taskHintLocked);
  EXPECT_FALSE(Button(0).activeSelf());
  EXPECT_FALSE(Button(1).activeSelf());
  EXPECT_FALSE(c->IsInvoking("StopTaskButtonHint"));
}

struct DrawCase {
  int draw;
  float value;  // the drawn task's care value
  bool offered;
};

class TaskHintDrawTest : public TaskHintTest, public ::testing::WithParamInterface<DrawCase> {};

// A drawn task whose value is complete (exactly 1.0) hides its button; otherwise it pulses for
// 3 s, and 1.5 s after the pulse stops the hint is re-armed.
TEST_P(TaskHintDrawTest, TheDrawnButtonIsOfferedUnlessItsTaskIsComplete) {
  const DrawCase& row = GetParam();
  const std::string_view prefix = row.draw == 0 ? TrainingKeyPrefix : BathingKeyPrefix;
  const std::string_view hint = row.draw == 0 ? TrainingButtonHintBool : BathingButtonHintBool;
  Focus(3, true);
  PlayerPrefs::SetFloat(PetKey(prefix, 3), row.value);
  Button(row.draw).SetActive(true);
  SeedNextDraw(row.draw);
  c->HintRandomTaskButton();

  EXPECT_EQ(c->hintedButton, row.draw);
  EXPECT_TRUE(c->taskHintLocked);
  EXPECT_EQ(Button(row.draw).activeSelf(), row.offered);
  EXPECT_FALSE(Button(1 - row.draw).activeSelf());
  EXPECT_EQ(Hint(row.draw, hint), row.offered);
  if (!row.offered) {
    EXPECT_FALSE(c->IsInvoking("StopTaskButtonHint"));
    return;
  }
  const double now = static_cast<double>(engine::Time::time());
  world.RunUntil(now + 2.98);
  EXPECT_TRUE(Hint(row.draw, hint));
  world.RunUntil(now + 3.02);
  EXPECT_FALSE(Hint(row.draw, hint));
  EXPECT_TRUE(c->taskHintLocked);
  world.RunUntil(now + 4.48);
  EXPECT_TRUE(c->taskHintLocked);
  world.RunUntil(now + 4.52);
  EXPECT_FALSE(c->taskHintLocked);
}

INSTANTIATE_TEST_SUITE_P(Draws, TaskHintDrawTest,
                         ::testing::Values(DrawCase{1, 1.0f, false}, DrawCase{1, 0.99f, true},
                                           DrawCase{0, 1.0f, false}, DrawCase{0, 0.5f, true},
                                           DrawCase{1, 1.25f, true}));

TEST_F(TaskHintTest, StoppingAHintClearsBothPulsesOfTheHintedButton) {
  Button(0).SetActive(true);
  Button(1).SetActive(true);
  c->hintedButton = 1;
  AnimatorOn(c->taskButtons[1]).SetBool(TrainingButtonHintBool, true);
  AnimatorOn(c->taskButtons[1]).SetBool(BathingButtonHintBool, true);
  AnimatorOn(c->taskButtons[0]).SetBool(TrainingButtonHintBool, true);
  c->StopTaskButtonHint();
  EXPECT_FALSE(Hint(1, TrainingButtonHintBool));
  EXPECT_FALSE(Hint(1, BathingButtonHintBool));
  EXPECT_TRUE(Hint(0, TrainingButtonHintBool));  // not the hinted one
  EXPECT_EQ(world.log().Count(LogLevel::Warning), 0u);
}

TEST_F(TaskHintTest, HideHintedTaskButtonHidesTheLastDrawnButton) {
  Button(0).SetActive(true);
  Button(1).SetActive(true);
  c->hintedButton = 1;
  c->HideHintedTaskButton();
  EXPECT_TRUE(Button(0).activeSelf());
  EXPECT_FALSE(Button(1).activeSelf());
}

TEST_F(TaskHintTest, FewerThanTwoTaskButtonsFailWithTheIndexError) {
  const Ref<GameObject> only = c->taskButtons[0];
  c->taskButtons = Array<Ref<GameObject>>(1);
  c->taskButtons[0] = only;
  EXPECT_THROW(c->HintRandomTaskButton(), engine::IndexOutOfRangeError);
}

// --- loading overlay and info popup

TEST_F(TutorialRig, TheLoadingToggleLiftsFromCoveringCoversFromLiftedAndLiftsOtherwise) {
  auto& animator = AnimatorOn(c->loadingScreen);
  animator.AddState("LoadingOther", 1.0f, false);
  const std::vector<std::pair<std::string_view, bool>> rows = {
      {LoadingStateA, true}, {LoadingStateB, false}, {"LoadingOther", true}};
  for (const auto& [state, open] : rows) {
    animator.Play(state);
    animator.SetBool(LoadingScreenOpenBool, !open);
    c->ToggleLoadingPanel();
    EXPECT_EQ(animator.GetBool(LoadingScreenOpenBool), open) << state;
  }
}

TEST_F(TutorialRig, CloseInfoPopupClearsItsBool) {
  AnimatorOn(c->infoPopup).SetBool(InfoPopupBool, true);
  c->CloseInfoPopup();
  EXPECT_FALSE(AnimatorOn(c->infoPopup).GetBool(InfoPopupBool));
}

// --- the real game scene

class TutorialSceneTest : public ::testing::Test {
 protected:
  TutorialSceneTest() {
    ResetSharedState();
    MainGameController::ResetStatics();
    RewardedAdManager::ResetStatics();
    StageMenu::ResetStatics();
    scenes::RegisterScenes();
  }
  ~TutorialSceneTest() override {
    MainGameController::ResetStatics();
    RewardedAdManager::ResetStatics();
  }

  MainGameController& Load() {
    EXPECT_TRUE(world.LoadScene(std::string(GameSceneName)));
    EXPECT_TRUE(testing::CloseInfoPopup());
    return *GameObject::Find(MainControllerObjectName)->GetComponent<MainGameController>();
  }
  // A tap on the scene's button of that name (the controls are where the player meets them).
  void Tap(std::string_view buttonName) {
    ASSERT_TRUE(engine::EventSystem::Click(buttonName)) << buttonName << "\n"
                                                        << ::testing::PrintToString(Problems());
    world.Step();
  }
  // The interface's next button, then the prompt it brings 1 s later.
  void Next() {
    Tap("TutorialNextButton");
    world.RunFor(1.05);
  }
  std::string Prompt() const {
    return c->hintPointer->transform().GetChild(0).gameObject().GetComponent<engine::Text>()->text;
  }
  bool PromptShown() const {
    return c->hintPointer->activeInHierarchy() &&
           c->hintPointer->GetComponent<engine::Animator>()->GetBool(HintPointerBool);
  }
  static int StoredStep() { return PlayerPrefs::GetInt(TutorialStepKey); }
  std::vector<std::string> Problems() {
    std::vector<std::string> lines = world.log().Messages(LogLevel::Error);
    for (std::string& w : world.log().Messages(LogLevel::Warning)) lines.push_back(std::move(w));
    return lines;
  }

  engine::testing::HeadlessWorld world;
  MainGameController* c = nullptr;
};

TEST_F(TutorialSceneTest, AFirstRunWalksFromTheGuestsArrivalToThePetIntroduction) {
  PlayerPrefs::SetInt(FoundItemKey(1), 1);
  c = &Load();
  // The guest walks in; on its arrival the hint names it, with the next button.
  world.RunUntil(8.0);
  ASSERT_TRUE(c->hintPointer->activeSelf());
  EXPECT_EQ(StoredStep(), 0);
  EXPECT_FALSE(c->gameUi->activeSelf());
  const std::string name = PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, 0));

  Tap("HintNextButton");  // the welcome
  EXPECT_TRUE(c->tickOn);
  EXPECT_EQ(c->guestPetState, 2.0f);
  EXPECT_TRUE(c->petIntroPanel->activeSelf());
  EXPECT_FALSE(c->hintPointer->GetComponent<engine::Animator>()->GetBool(HintPointerBool));
  EXPECT_EQ(StoredStep(), 0);

  Tap("IntroTapButton");  // welcome seen
  EXPECT_EQ(StoredStep(), 1);
  EXPECT_TRUE(c->gameUi->activeSelf());
  EXPECT_EQ(WaypointState::waypointIndex, 5);
  world.RunFor(1.55);  // the pet is introduced
  EXPECT_EQ(StoredStep(), 2);
  const engine::Transform& content = c->petIntroPanel->transform().GetChild(0);
  EXPECT_EQ(content.GetChild(1).gameObject().GetComponent<engine::Text>()->text,
            std::string(PetIntroTextA) + name + std::string(PetIntroTextB));
  EXPECT_EQ(content.GetChild(2).gameObject().GetComponent<engine::Text>()->text, name);

  Tap("IntroTapButton");  // on to the tour
  EXPECT_EQ(StoredStep(), 3);
  EXPECT_TRUE(PromptShown());
  EXPECT_EQ(Prompt(), TutorialTapText);
  EXPECT_FALSE(c->petIntroPanel->activeSelf());
  world.RunFor(1.0);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// A later run in the pet introduction starts at 2: the tap shows its prompt, stores 3 and slides
// the bars in, and the interface comes up.
TEST_F(TutorialSceneTest, ALaterRunDuringThePetIntroductionGoesOnToTheTour) {
  PlayerPrefs::SetInt(TutorialStepKey, 3);
  for (std::string_view prefix : {PetFlagKeyPrefix, CollectibleFoundKeyPrefix})
    PlayerPrefs::SetInt(PetKey(prefix, 0), 1);
  c = &Load();
  world.RunFor(2.5);
  EXPECT_EQ(StoredStep(), 3);
  EXPECT_TRUE(PromptShown());
  EXPECT_EQ(Prompt(), TutorialTapText);
  EXPECT_TRUE(c->gameUi->activeSelf());
  const engine::Ref<GameObject> buttonBar = GameObject::Find(ButtonBarObjectName);
  ASSERT_TRUE(buttonBar);
  EXPECT_TRUE(buttonBar->GetComponent<engine::Animator>()->GetBool(PanelBoolB));
  ASSERT_TRUE(c->pets[0]);  // the rest of the start-up ran
  Next();
  EXPECT_EQ(Prompt(), TutorialText3);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The rest of both stages, from a later run at the interface tour's end: the area tour, the pet
// card (9 -> 10 -> 11), the task buttons, the second stage from the shop's area, and leaving the
// area at 18.
TEST_F(TutorialSceneTest, TheToursGoOnThroughThePetCardAndTheShopsAreaTo25) {
  PlayerPrefs::SetInt(TutorialStepKey, 5);  // normalised to 6
  for (std::string_view prefix : {PetFlagKeyPrefix, CollectibleFoundKeyPrefix})
    PlayerPrefs::SetInt(PetKey(prefix, 0), 1);
  PlayerPrefs::SetString(PetKey(PetNameKeyPrefix, 0), "Luna");
  PlayerPrefs::SetFloat(PetKey(EnergyKeyPrefix, 0), 1.0f);
  c = &Load();
  world.RunFor(2.5);
  // Step 6 waits for an area: the interface's next has nothing to move on and is not offered.
  EXPECT_FALSE(GameObject::Find("TutorialNextButton")->GetComponent<engine::Button>()->TakesInput());
  EXPECT_EQ(StoredStep(), 6);
  ASSERT_TRUE(testing::PickPetArea(world, 0));
  EXPECT_EQ(StoredStep(), 7);
  Next();
  EXPECT_EQ(Prompt(), TutorialText7);
  Next();
  EXPECT_EQ(Prompt(), TutorialText8);
  EXPECT_EQ(StoredStep(), 9);
  Next();
  EXPECT_EQ(Prompt(), TutorialText9);
  EXPECT_EQ(StoredStep(), 9);  // waits for the pet card

  Tap("PetCardButton");
  EXPECT_EQ(StoredStep(), 10);
  world.RunFor(1.05);
  EXPECT_TRUE(PromptShown());
  EXPECT_EQ(Prompt(), TutorialText10);
  Tap("CardCloseButton");
  EXPECT_EQ(StoredStep(), 11);

  const std::vector<std::pair<std::string_view, int>> taskTour = {
      {TutorialText11, 12}, {TutorialText12, 13}, {TutorialText13, 30}};
  for (const auto& [text, stored] : taskTour) {
    Next();
    EXPECT_EQ(Prompt(), text);
    EXPECT_EQ(StoredStep(), stored);
  }
  Tap("TutorialNextButton");  // 30: the first stage is done, no prompt follows
  world.RunFor(1.05);
  EXPECT_FALSE(PromptShown());
  EXPECT_EQ(StoredStep(), 30);

  Tap("EndTaskButton");  // a pick needs no area focused: leave the pet's first
  world.RunFor(1.1);
  testing::PickWalkArea(world);
  const std::vector<std::pair<std::string_view, int>> secondStage = {
      {TutorialText14, 15}, {TutorialText15, 16}, {TutorialText16, 17}, {TutorialText17, 18}};
  for (const auto& [text, stored] : secondStage) {
    Next();
    EXPECT_EQ(Prompt(), text);
    EXPECT_EQ(StoredStep(), stored);
  }
  Tap("EndTaskButton");  // leaving the area
  EXPECT_EQ(StoredStep(), 25);
  EXPECT_FALSE(c->hintPointer->GetComponent<engine::Animator>()->GetBool(HintPointerBool));
  world.RunFor(1.0);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The lock is released 1 s after an area is left; the next focused visit gets its draw, and each
// hint's stop re-arms the next one.
TEST_F(TutorialSceneTest, TheRandomHintIsArmedByLeavingAnAreaAndReArmedByEachHint) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  for (std::string_view prefix : {PetFlagKeyPrefix, CollectibleFoundKeyPrefix})
    PlayerPrefs::SetInt(PetKey(prefix, 0), 1);
  PlayerPrefs::SetFloat(PetKey(EnergyKeyPrefix, 0), 1.0f);
  PlayerPrefs::SetFloat(PetKey(TrainingKeyPrefix, 0), 0.5f);
  PlayerPrefs::SetFloat(PetKey(BathingKeyPrefix, 0), 0.5f);
  PlayerPrefs::SetInt(PetKey(CareItemAName, 0), 1);
  PlayerPrefs::SetInt(PetKey(CareItemBKeyPrefix, 0), 1);
  c = &Load();
  world.RunFor(2.5);
  ASSERT_TRUE(testing::PickPetArea(world, 0));
  world.RunFor(2.0);
  EXPECT_TRUE(c->taskHintLocked);  // locked from the scene's load
  EXPECT_FALSE(c->taskButtons[0]->activeSelf());
  EXPECT_FALSE(c->taskButtons[1]->activeSelf());

  Tap("EndTaskButton");
  world.RunFor(1.1);
  EXPECT_FALSE(c->taskHintLocked);
  ASSERT_TRUE(testing::PickPetArea(world, 0));
  world.Step();
  EXPECT_TRUE(c->taskHintLocked);
  EXPECT_TRUE(c->taskButtons[c->hintedButton]->activeSelf());
  world.RunFor(4.6);  // the pulse stops after 3 s, the hint is re-armed 1.5 s later and draws again
  EXPECT_TRUE(c->taskHintLocked);
  EXPECT_TRUE(c->IsInvoking("StopTaskButtonHint"));
}

TEST_F(TutorialSceneTest, TheMenuButtonLeavesForTheMenuSceneAndDropsTheGamesPendingSteps) {
  PlayerPrefs::SetInt(TutorialStepKey, 25);
  c = &Load();
  world.RunFor(2.5);
  PlayerPrefs::SetInt(TutorialStepKey, 3);
  c->Invoke("ShowTutorialPrompt", 0.5f);
  Tap("MenuButton");
  world.RunFor(1.0);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, MenuSceneName);
  EXPECT_TRUE(engine::Object::FindObjectOfType<MainMenuController>());
  EXPECT_FALSE(engine::Object::FindObjectOfType<MainGameController>());
  EXPECT_EQ(StoredStep(), 3);  // the prompt of the unloaded scene never ran
}

}  // namespace
}  // namespace game
