#include "game/controller/interface_switches.h"

#include <fmt/format.h>

#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "game/controller/controller_names.h"
#include "platform/runtime/exceptions.h"

namespace game {

engine::GameObject& FindSceneObject(std::string_view name) {
  Ref<GameObject> object = GameObject::Find(name);
  if (!object) throw engine::MissingReferenceError(fmt::format("no active object named '{}'", name));
  return *object;
}

void SetNamedSwitch(std::string_view objectName, std::string_view boolName, bool in) {
  AnimatorOf(FindSceneObject(objectName)).SetBool(boolName, in);
}

void SetModeButtons(bool in) {
  SetNamedSwitch(TrainingModeKey, TrainingModeKey, in);
  SetNamedSwitch(BathingButtonName, BathingModeKey, in);
}

void SetTrackingButton(bool in) { SetNamedSwitch(TrackingButtonName, TrackingModeKey, in); }
void SetSharedPanel(bool in) { SetNamedSwitch(SharedPanelName, SharedPanelName, in); }
void SetPanelA(bool in) { SetNamedSwitch(SharedObjectNameB, PanelBoolA, in); }
void SetTaskPanel(const MainGameController& c, bool in) { AnimatorOf(*c.taskPanel).SetBool(PanelBoolC, in); }
void SetButtonBar(bool in) { SetNamedSwitch(ButtonBarObjectName, PanelBoolB, in); }
void SetFreePlayBar(bool in) { SetNamedSwitch(MenuSceneName, FreePlayModeKey, in); }

}  // namespace game
