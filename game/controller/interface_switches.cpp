#include "game/controller/interface_switches.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/common/key_readers.h"
#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "platform/loop/invoke_queue.h"
#include "platform/object/method_table.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/kept.h"

namespace game {

void SetNamedSwitch(std::string_view objectName, std::string_view boolName, bool in) {
  AnimatorOf(FindRequired(objectName)).SetBool(boolName, in);
}

void SetModeButtons(bool in) {
  // The mode buttons start the tasks of the focused area (the bath's camera and pointer follow
  // only a focused area), so a restore while no area is focused leaves them away.
  const bool shown = in && GameFlags::busy;
  SetNamedSwitch(TrainingModeKey, TrainingModeKey, shown);
  SetNamedSwitch(BathingButtonName, BathingModeKey, shown);
}

void SetTrackingButton(bool in) { SetNamedSwitch(TrackingButtonName, TrackingModeKey, in); }
void SetSharedPanel(bool in) { SetNamedSwitch(SharedPanelName, SharedPanelName, in); }
void SetPanelA(bool in) { SetNamedSwitch(SharedObjectNameB, PanelBoolA, in); }
void SetTaskPanel(const MainGameController& c, bool in) { AnimatorOf(*c.taskPanel).SetBool(PanelBoolC, in); }
void SetButtonBar(bool in) { SetNamedSwitch(ButtonBarObjectName, PanelBoolB, in); }
void SetFreePlayBar(bool in) { SetNamedSwitch(MenuSceneName, FreePlayModeKey, in); }

namespace {
// The name a mode toggle is invoked by, in the controller's table (none when it is not there).
std::string_view InvokedName(void (MainGameController::*toggle)()) {
  const engine::MethodEntry* entry = MainGameController::Table().FindMember(toggle);
  return entry ? std::string_view(entry->name) : std::string_view();
}

// The mode keys TaskUnderWay reads.
const std::array<engine::PrefsKeyReader*, 6> kModeReaders = {
    &FreePlayModeReader, &TrainingModeReader, &BathingModeReader,
    &TrackingModeReader, &DragTaskModeReader, &AnimationDriverReader,
};

// What TaskUnderWay reads: the save's keys, the writes of each mode key, the pending calls of
// every invoke queue, and which controller asks (an instance id is never reused).
struct UnderWayKey {
  std::uint64_t keys = 0;
  std::array<std::uint64_t, kModeReaders.size()> writes{};
  std::uint64_t invokes = 0;
  int controller = 0;
  friend bool operator==(const UnderWayKey&, const UnderWayKey&) = default;
};

struct UnderWay {
  bool underWay = false;
  // A mode key holds no int, so each read warns: the answer is read again at every call, as
  // often as the warning is due.
  bool warns = false;
};

bool ReadTaskUnderWay(const MainGameController& c, const engine::PrefsStore& save) {
  // The toggles' names are found once, since the table never changes and a search of it by
  // member pointer walks all the controller's methods.
  static const std::string_view trainingToggle = InvokedName(&MainGameController::ToggleTrainingMode);
  static const std::string_view bathingToggle = InvokedName(&MainGameController::ToggleBathingMode);
  return FreePlayModeReader.GetInt(save) != 1 || TrainingModeReader.GetInt(save) == 1 ||
         BathingModeReader.GetInt(save) == 1 || TrackingModeReader.GetInt(save) == 1 ||
         DragTaskModeReader.GetInt(save) == 1 || AnimationDriverReader.GetInt(save) == 1 ||
         (!trainingToggle.empty() && c.IsInvoking(trainingToggle)) ||
         (!bathingToggle.empty() && c.IsInvoking(bathingToggle));
}
}  // namespace

bool TaskUnderWay(const MainGameController& c) {
  // Asked every frame by each control offered only outside a task, while the modes and the
  // toggles change seldom: the answer is kept while no mode key was written (the save itself is
  // written every frame, with the play time) and no invoke queue changed.
  static engine::Kept<UnderWay, UnderWayKey> kept;
  const engine::PrefsStore& save = engine::PlayerPrefs::Store();
  UnderWayKey key{save.keysVersion(), {}, engine::detail::InvokesVersion(), c.GetInstanceID()};
  for (std::size_t i = 0; i < kModeReaders.size(); ++i) key.writes[i] = kModeReaders[i]->writes(save);
  bool made = false;
  const UnderWay& answer = kept.Get(key, [&] {
    made = true;
    bool warns = false;
    for (engine::PrefsKeyReader* reader : kModeReaders)
      warns |= !reader->ReadsAs(save, engine::PrefsType::Int);
    return UnderWay{ReadTaskUnderWay(c, save), warns};
  });
  return answer.warns && !made ? ReadTaskUnderWay(c, save) : answer.underWay;
}

MainGameController& FindController() {
  return Require<MainGameController>(FindRequired(MainControllerObjectName));
}

void PlayClick(const MainGameController& c) { AudioOf(*c.buttonSound).Play(); }
void SetHintPointer(const MainGameController& c, bool shown) {
  AnimatorOf(*c.hintPointer).SetBool(HintPointerBool, shown);
}
void CloseLoadingScreen(const MainGameController& c) {
  AnimatorOf(*c.loadingScreen).SetBool(LoadingScreenOpenBool, false);
}

}  // namespace game
