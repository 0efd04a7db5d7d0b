// The bath tools: the ring A, B, C, D, each tool filling the bath progress while the task tick
// reports it over the bath pet; the half-way message; tool D locked until the stage menu's hint
// step; the end of the bath (BathDoneKey, the bath pet's cheer, the advertisement point); tools
// used out of turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/controller/care_items_rig_fixture.h"

namespace game::testing {
namespace {

constexpr float kFillPerEvent = 0.005f;
constexpr int kMaxEvents = 400;

struct ToolCase {
  const char* label;
  Ref<GameObject> MainGameController::*tool;
  Vector3 home;
  std::string_view halfwayText;
};
const ToolCase kToolA{"A", &MainGameController::bathToolA, {-200, -2, 0}, BathHalfwayTextA};
const ToolCase kToolB{"B", &MainGameController::bathToolB, {-66, -2, 0}, BathHalfwayTextB};
const ToolCase kToolC{"C", &MainGameController::bathToolC, {76, -2, 0}, BathHalfwayTextA};
const ToolCase kToolD{"D", &MainGameController::bathToolD, {218, -2, 0}, BathHalfwayTextD};

class BathToolsTest : public CareItemsRig {
 protected:
  BathToolsTest() {
    BuildCareRig();
    AddPet(0, {0, 0, -1});
    EnterBathing();
    // The task tick: every tool is over the bath pet.
    c->bathHitOnPet = true;
    c->bathHitA = true;
    c->bathHitB = true;
  }
  ~BathToolsTest() override { EXPECT_EQ(Problems(), std::vector<std::string>{}); }

  std::vector<std::string> Problems() {
    std::vector<std::string> lines = world.log().Messages(engine::LogLevel::Error);
    for (std::string& w : world.log().Messages(engine::LogLevel::Warning)) lines.push_back(std::move(w));
    return lines;
  }

  engine::Image& Bar() { return ImageOn(c->bathProgressFill); }
  GameObject& Tool(const ToolCase& t) { return *(c->*t.tool); }
  GameObject& BathPet(int child) { return ChildOf(c->taskObject, child); }
  GameObject& StepPanel(int child) { return ChildOf(c->bathItemsPanel, child); }
  Ref<GameObject> Message() { return Stage().messagePopup; }

  // Rubs the tool over the pet until its bar is full and lifts the finger; checks every event
  // against the same float arithmetic: inside the half-way band the tool goes home with the
  // step's message, elsewhere it follows the finger. Returns the events the step took.
  int RubToFull(const ToolCase& t) {
    Press(Tool(t));
    float expected = Bar().fillAmount();
    int events = 0;
    int halfway = 0;
    int expectedHalfway = 0;
    while (events < kMaxEvents) {
      expected = std::min(expected + kFillPerEvent, 1.0f);
      ++events;
      Rub(1);
      if (expected == 1.0f) break;
      EXPECT_EQ(Bar().fillAmount(), expected);
      const bool inBand = expected >= 0.5f && expected < 0.53f;
      expectedHalfway += inBand;
      const bool home = Tool(t).transform().localPosition() == t.home;
      EXPECT_EQ(home, inBand) << t.label << " at " << expected;
      if (home && Message()->activeSelf() && TextOn(ChildOf(Message(), 0)).text == t.halfwayText &&
          BoolOn(Message(), MessagePopupBool))
        ++halfway;
      Message()->SetActive(false);
    }
    EXPECT_EQ(Bar().fillAmount(), 1.0f);
    EXPECT_GT(expectedHalfway, 0);
    EXPECT_EQ(halfway, expectedHalfway) << t.label;
    Release();
    return events;
  }

  // After a step: its tool at home with its done mark, and the bar emptied 1 s later.
  void ExpectStepDone(const ToolCase& t) {
    EXPECT_EQ(Tool(t).transform().localPosition(), t.home);
    EXPECT_TRUE(ChildOf(c->*t.tool, 0).activeSelf());
    EXPECT_EQ(Bar().fillAmount(), 1.0f);
    world.RunFor(1.05);
    EXPECT_EQ(Bar().fillAmount(), 0.0f);
    EXPECT_TRUE(BoolOn(c->taskPanel, PanelBoolC));
  }

  void ExpectStep(bool a, bool b, bool cStep, bool d) {
    EXPECT_EQ(c->bathStepA, a);
    EXPECT_EQ(c->bathStepB, b);
    EXPECT_EQ(c->bathStepC, cStep);
    EXPECT_EQ(c->bathStepD, d);
  }

  static int EventsToFill() {
    float fill = 0.0f;
    int events = 0;
    while (fill < 1.0f) {
      fill = std::min(fill + kFillPerEvent, 1.0f);
      ++events;
    }
    return events;
  }
};

TEST_F(BathToolsTest, TheRingFillsTheBarFourTimesAndTheLastStepCompletesTheBath) {
  const int events = EventsToFill();

  // A: scrubbing with the particles on.
  Press(*c->bathToolA);
  Rub(1);
  EXPECT_TRUE(Shown(c->dragModeIndicator));
  EXPECT_TRUE(Shown(c->bathParticles));
  EXPECT_TRUE(StepPanel(2).activeSelf());
  EXPECT_FALSE(BoolOn(c->taskPanel, PanelBoolC));
  EXPECT_TRUE(BoolOn(c->bathItemsPanel, ItemsPanelBool));
  Release();
  EXPECT_FALSE(Shown(c->dragModeIndicator));
  EXPECT_FALSE(Shown(c->bathParticles));
  EXPECT_EQ(RubToFull(kToolA), events - 1);
  ExpectStep(false, true, false, false);
  EXPECT_FALSE(BathPet(10).activeSelf());
  EXPECT_FALSE(StepPanel(2).activeSelf());
  EXPECT_TRUE(StepPanel(3).activeSelf());
  ExpectStepDone(kToolA);

  // B: the lather comes on as the bar fills.
  for (int child : {2, 3, 4}) BathPet(child).SetActive(false);
  EXPECT_EQ(RubToFull(kToolB), events);
  ExpectStep(false, false, true, false);
  for (int child : {2, 3, 4, 10}) EXPECT_TRUE(BathPet(child).activeSelf()) << child;
  EXPECT_FALSE(StepPanel(3).activeSelf());
  EXPECT_TRUE(StepPanel(4).activeSelf());
  ExpectStepDone(kToolB);

  // C: rinsing it off; then tool D waits for the stage menu's hint step.
  EXPECT_EQ(RubToFull(kToolC), events);
  ExpectStep(false, false, false, true);
  for (int child : {2, 3, 4, 10}) EXPECT_FALSE(BathPet(child).activeSelf()) << child;
  EXPECT_TRUE(StageMenu::hintStepOpen);
  EXPECT_FALSE(StepPanel(4).activeSelf());
  EXPECT_TRUE(StepPanel(5).activeSelf());
  ExpectStepDone(kToolC);
  EXPECT_EQ(PlayerPrefs::GetInt(BathDoneKey), 0);

  const Vector3 dAt = c->bathToolD->transform().position();
  Press(*c->bathToolD);
  Rub(3);
  EXPECT_TRUE(ChildOf(Stage().hintObject, 0).activeSelf());
  EXPECT_EQ(c->bathToolD->transform().position(), dAt);
  EXPECT_EQ(Bar().fillAmount(), 0.0f);
  Release();
  EXPECT_EQ(PlayerPrefs::GetInt(BathDoneKey), 0);

  // D after the hint step: drying; its full bar is the finished bath.
  StageMenu::hintStepDone = true;
  EXPECT_EQ(RubToFull(kToolD), events);
  EXPECT_EQ(PlayerPrefs::GetInt(BathDoneKey), 1);
  ExpectStep(true, false, false, false);
  EXPECT_FALSE(StageMenu::hintStepOpen);
  EXPECT_FALSE(StepPanel(5).activeSelf());
  EXPECT_TRUE(BathPet(10).activeSelf());
  GameObject& cheer = ChildOf(Ref<GameObject>(BathPet(9)), 0);
  EXPECT_TRUE(BathPet(9).activeSelf());
  EXPECT_TRUE(cheer.activeSelf());
  EXPECT_TRUE(cheer.GetComponent<Animator>()->GetBool(TaskBoolA));
  // The advertisement point follows 1.5 s after the bath.
  EXPECT_TRUE(c->IsInvoking("OnTaskFinishedShowAd"));
  c->taskButtonsPanel->SetActive(false);
  ExpectStepDone(kToolD);
  world.RunFor(0.5);
  EXPECT_FALSE(c->IsInvoking("OnTaskFinishedShowAd"));
  EXPECT_TRUE(Shown(c->taskButtonsPanel));
}

// Tools out of turn go home on every event and fill nothing; tool D, unlocked, too.
TEST_F(BathToolsTest, AToolOutOfTurnGoesHomeWithoutProgress) {
  StageMenu::hintStepDone = true;
  for (const ToolCase* t : {&kToolB, &kToolC, &kToolD}) {
    SCOPED_TRACE(t->label);
    Press(Tool(*t));
    Rub(3);
    EXPECT_EQ(Tool(*t).transform().localPosition(), t->home);
    EXPECT_EQ(Bar().fillAmount(), 0.0f);
    Release();
  }
  EXPECT_TRUE(c->bathStepA);
  EXPECT_EQ(PlayerPrefs::GetInt(BathDoneKey), 0);
}

// Right after a step the bar stays full for a second: tool D released then has bathed nothing.
TEST_F(BathToolsTest, ToolDReleasedOnAnotherStepsFullBarDoesNotFinishTheBath) {
  StageMenu::hintStepDone = true;
  RubToFull(kToolA);
  ASSERT_EQ(Bar().fillAmount(), 1.0f);
  Press(*c->bathToolD);
  Rub(2);
  Release();
  EXPECT_EQ(PlayerPrefs::GetInt(BathDoneKey), 0);
  EXPECT_FALSE(c->IsInvoking("OnTaskFinishedShowAd"));
  EXPECT_FALSE(BathPet(9).activeSelf() && ChildOf(Ref<GameObject>(BathPet(9)), 0).activeSelf() &&
               ChildOf(Ref<GameObject>(BathPet(9)), 0).GetComponent<Animator>()->GetBool(TaskBoolA));
}

TEST_F(BathToolsTest, ABathFinishedAfterThisPeriodsInterstitialSchedulesNoAdvertisement) {
  MainGameController::interstitialDone = true;
  StageMenu::hintStepDone = true;
  c->bathStepA = false;
  c->bathStepD = true;
  RubToFull(kToolD);
  EXPECT_EQ(PlayerPrefs::GetInt(BathDoneKey), 1);
  EXPECT_TRUE(ChildOf(Ref<GameObject>(BathPet(9)), 0).GetComponent<Animator>()->GetBool(TaskBoolA));
  EXPECT_FALSE(c->IsInvoking("OnTaskFinishedShowAd"));
}

TEST_F(BathToolsTest, BathToolsRestOutsideBathing) {
  PlayerPrefs::SetInt(BathingModeKey, 0);
  PlayerPrefs::SetInt(FreePlayModeKey, 1);
  const Vector3 at = c->bathToolA->transform().position();
  Press(*c->bathToolA);
  Rub(5);
  Release();
  EXPECT_EQ(c->bathToolA->transform().position(), at);
  EXPECT_EQ(Bar().fillAmount(), 0.0f);
  EXPECT_FALSE(Shown(c->dragModeIndicator));
}

}  // namespace
}  // namespace game::testing
