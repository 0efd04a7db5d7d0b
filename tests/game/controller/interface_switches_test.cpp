// Whether a task is under way, as the controls offered only outside a task ask it every frame:
// the answer is kept between asks, so each of its inputs is changed here and must be seen.
#include "game/controller/interface_switches.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/log.h"
#include "tests/game/controller/controller_rig_fixture.h"

namespace game::testing {
namespace {

class TaskUnderWayTest : public ControllerRig {
 protected:
  // Free play, no task mode on, no toggle pending.
  void Idle() {
    c->CancelInvoke();
    PlayerPrefs::SetInt(FreePlayModeKey, 1);
    for (std::string_view key :
         {TrainingModeKey, BathingModeKey, TrackingModeKey, DragTaskModeKey, AnimationDriverKey})
      PlayerPrefs::SetInt(key, 0);
  }
};

TEST_F(TaskUnderWayTest, EveryChangeOfAModeKeyOrAToggleIsSeen) {
  Build();
  struct Case {
    const char* change;
    std::function<void(MainGameController&)> apply;
    bool underWay;
  };
  const Case cases[] = {
      {"the play time written", [](auto&) { PlayerPrefs::SetFloat(PlayTimeKey, 12.0f); }, false},
      {"another key added", [](auto&) { PlayerPrefs::SetInt("Unrelated", 1); }, false},
      {"free play left", [](auto&) { PlayerPrefs::SetInt(FreePlayModeKey, 0); }, true},
      {"free play's key deleted", [](auto&) { PlayerPrefs::DeleteKey(FreePlayModeKey); }, true},
      {"training", [](auto&) { PlayerPrefs::SetInt(TrainingModeKey, 1); }, true},
      {"the bath", [](auto&) { PlayerPrefs::SetInt(BathingModeKey, 1); }, true},
      {"tracking", [](auto&) { PlayerPrefs::SetInt(TrackingModeKey, 1); }, true},
      {"the drag task", [](auto&) { PlayerPrefs::SetInt(DragTaskModeKey, 1); }, true},
      {"the animation driver", [](auto&) { PlayerPrefs::SetInt(AnimationDriverKey, 1); }, true},
      {"the training toggle pending",
       [](MainGameController& controller) {
         controller.Invoke(&MainGameController::ToggleTrainingMode, 10.0f);
       },
       true},
      {"the bath toggle pending",
       [](MainGameController& controller) {
         controller.Invoke(&MainGameController::ToggleBathingMode, 10.0f);
       },
       true},
      {"the save replaced",
       [](auto&) {
         engine::PrefsImage image = PlayerPrefs::Store().Snapshot();
         image[std::string(TrainingModeKey)] = 1;
         PlayerPrefs::Store().Restore(image);
       },
       true},
  };
  for (const Case& change : cases) {
    SCOPED_TRACE(change.change);
    Idle();
    ASSERT_FALSE(TaskUnderWay(*c));
    change.apply(*c);
    EXPECT_EQ(TaskUnderWay(*c), change.underWay);
    EXPECT_EQ(TaskUnderWay(*c), change.underWay);  // asked again, kept
    Idle();                                        // the toggles cancelled, the keys written back
    EXPECT_FALSE(TaskUnderWay(*c));
  }
}

// A mode key of another type warns at each read: a kept answer must not swallow the warnings.
TEST_F(TaskUnderWayTest, AModeKeyOfAnotherTypeWarnsAtEveryAsk) {
  Build();
  Idle();
  PlayerPrefs::SetString(FreePlayModeKey, "1");
  engine::LogCapture log;
  EXPECT_TRUE(TaskUnderWay(*c));
  EXPECT_TRUE(TaskUnderWay(*c));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace game::testing
