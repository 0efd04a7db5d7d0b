#pragma once
// GestureSettingsPanel: the demo panel frame (demo_panel.h) with two toggles that switch the
// gesture engine's twist and pinch recognition: GestureSettingsTitleText; 15 px; the twist
// toggle; 15 px; the pinch toggle. Both switches are written in every GUI pass, changed or not,
// so while the panel is in a scene its toggles decide them: a change made elsewhere lasts only
// until the next GUI pass.

#include "input/demos/demo_panel.h"

namespace input {

class GestureSettingsPanel final : public DemoPanelBehaviour {
 public:
  ENGINE_COMPONENT(GestureSettingsPanel)

  bool twistOn = true;
  bool pinchOn = true;

 protected:
  void DrawContent() override;
};

}  // namespace input
