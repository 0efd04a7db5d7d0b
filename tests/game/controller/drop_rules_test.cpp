// The drop and bath rules the handlers and the listing both ask: which bath tool works now and
// where, and when the bath counts as under way.
#include "game/controller/drop_rules.h"

#include <gtest/gtest.h>

#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "game/stage/stage_menu.h"
#include "platform/prefs/player_prefs.h"
#include "tests/game/controller/care_items_rig_fixture.h"

namespace game::testing {
namespace {

// Checks the yes-or-no rules behind drops and baths by setting flags and PlayerPrefs keys and
// comparing the answers row by row. The fixture puts a pet in slot 0 and enters bathing, so the
// bath tests begin with a bath under way. The focus rules read just global flags and keys, so they
// are tested without the fixture and clean up after themselves.
class DropRulesTest : public CareItemsRig {
 protected:
  DropRulesTest() {
    BuildCareRig();
    AddPet(0, {0, 0, -1});
    EnterBathing();
  }
  // Writes all four steps at once, so none stays set from the previous row.
  void SetSteps(bool a, bool b, bool cStep, bool d) {
    c->bathStepA = a;
    c->bathStepB = b;
    c->bathStepC = cStep;
    c->bathStepD = d;
  }
};

TEST_F(DropRulesTest, TheToolInTurnWorksOverItsPlaceUntilTheBathIsDone) {
  struct Case {
    const char* name;
    bool a, b, cStep, d, hintDone, bathDone;
    // Pointers to controller fields let a row name the expected tool before the rig's objects are
    // known. A null one is compared with an empty reference.
    Ref<GameObject> MainGameController::*overThePet;  // null: none
    Ref<GameObject> MainGameController::*overTheZone;
  };
  using C = MainGameController;
  // Steps A and C expect a tool over the zone, B and D one over the pet. D also needs the hint
  // step, and a finished bath rules out even a tool whose step is set.
  for (const Case& k : {
           Case{"A", true, false, false, false, false, false, nullptr, &C::bathToolA},
           Case{"B", false, true, false, false, false, false, &C::bathToolB, nullptr},
           Case{"C", false, false, true, false, false, false, nullptr, &C::bathToolC},
           Case{"D waiting for the hint step", false, false, false, true, false, false, nullptr, nullptr},
           Case{"D", false, false, false, true, true, false, &C::bathToolD, nullptr},
           Case{"A once the bath is done", true, false, false, false, true, true, nullptr, nullptr},
       }) {
    SCOPED_TRACE(k.name);
    SetSteps(k.a, k.b, k.cStep, k.d);
    StageMenu::hintStepDone = k.hintDone;
    engine::PlayerPrefs::SetInt(BathDoneKey, k.bathDone ? 1 : 0);
    // Depends on the hint step alone, so it is true in the rows for A, B and C as well.
    EXPECT_EQ(LastBathToolWaits(), !k.hintDone);
    EXPECT_EQ(BathToolOverThePet(*c), k.overThePet ? (*c).*k.overThePet : Ref<GameObject>());
    EXPECT_EQ(BathToolOverTheZone(*c), k.overTheZone ? (*c).*k.overTheZone : Ref<GameObject>());
  }
}

TEST_F(DropRulesTest, TheBathIsUnderWayWithItsPetOutUntilItWindsDown) {
  EXPECT_TRUE(InBathMode());
  EXPECT_FALSE(InFreePlay());
  EXPECT_FALSE(DragTaskRunning());
  EXPECT_TRUE(Bathing(*c));
  c->bathLeaving = true;
  EXPECT_FALSE(Bathing(*c));
  // Cleared again so that the last check fails because of the mode key and not because the bath is
  // winding down.
  c->bathLeaving = false;
  engine::PlayerPrefs::SetInt(BathingModeKey, 0);
  EXPECT_FALSE(Bathing(*c));
}

// Which drops act for slot 0's pet: the focus, the care items' bar, and care item C, whose drop
// starts the drag task. A drag-task mode the game never writes (2) reads as not running, as the
// task panel does.
TEST(FocusRulesTest, TheFocusedPetTakesTheCareItemsAndCWhileTheDragTaskIsNotRunning) {
  struct Case {
    const char* name;
    bool busy;
    int freePlay, selected, created, unlocked, dragMode;
    bool focused, offered, startable;
  };
  // Each row varies the first. Created or unlocked is enough for focus, but starting the drag
  // needs a created pet: with created 0 and unlocked 1 the items are offered, yet the drag cannot
  // start.
  for (const Case& k : {
           Case{"focused", true, 1, 0, 1, 1, 0, true, true, true},
           Case{"no area focused", false, 1, 0, 1, 1, 0, false, false, false},
           Case{"not in free play", true, 0, 0, 1, 1, 0, false, false, false},
           Case{"another slot selected", true, 1, 1, 1, 1, 0, false, false, false},
           Case{"the drag task running", true, 1, 0, 1, 1, 1, true, false, false},
           Case{"an unwritten drag mode", true, 1, 0, 1, 1, 2, true, true, true},
           Case{"a created pet, its flag unset", true, 1, 0, 1, 0, 0, true, true, true},
           Case{"unlocked, no pet yet", true, 1, 0, 0, 1, 0, true, true, false},
           Case{"locked", true, 1, 0, 0, 0, 0, false, false, false},
       }) {
    SCOPED_TRACE(k.name);
    // Clears the keys written by the previous row before this row's values go in.
    engine::PlayerPrefs::ResetForTests();
    GameFlags::busy = k.busy;
    engine::PlayerPrefs::SetInt(FreePlayModeKey, k.freePlay);
    engine::PlayerPrefs::SetInt(SelectedPetKey, k.selected);
    engine::PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, 0), k.created);
    engine::PlayerPrefs::SetInt(PetKey(PetFlagKeyPrefix, 0), k.unlocked);
    engine::PlayerPrefs::SetInt(DragTaskModeKey, k.dragMode);
    EXPECT_EQ(FocusedInFreePlay(0), k.focused);
    EXPECT_EQ(CareItemsOffered(0), k.offered);
    EXPECT_EQ(DragTaskStartable(0), k.startable);
  }
  // This flag is static and no fixture restores it, so it is put back for the tests that follow.
  GameFlags::busy = false;
  engine::PlayerPrefs::ResetForTests();
}

}  // namespace
}  // namespace game::testing
