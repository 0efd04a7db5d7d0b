#pragma once
// The four text panels of the demonstrations: the demo panel frame (demo_panel.h) with a few
// lines of explanation, top to bottom.
//   TouchDemoMenuPanel   MenuPanelTitleText; 15 px; MenuPanelLineTextA, B, C
//   TouchDemoInfoPanelA  InfoPanelAText
//   TouchDemoInfoPanelB  InfoPanelBTitleText; 10 px; InfoPanelBLineTextA to E
//   TouchDemoInfoPanelC  InfoPanelCLineTextA, B

#include "input/demos/demo_panel.h"

namespace input {

class TouchDemoMenuPanel final : public DemoPanelBehaviour {
 public:
  ENGINE_COMPONENT(TouchDemoMenuPanel)

 protected:
  void DrawContent() override;
};

class TouchDemoInfoPanelA final : public DemoPanelBehaviour {
 public:
  ENGINE_COMPONENT(TouchDemoInfoPanelA)

 protected:
  void DrawContent() override;
};

class TouchDemoInfoPanelB final : public DemoPanelBehaviour {
 public:
  ENGINE_COMPONENT(TouchDemoInfoPanelB)

 protected:
  void DrawContent() override;
};

class TouchDemoInfoPanelC final : public DemoPanelBehaviour {
 public:
  ENGINE_COMPONENT(TouchDemoInfoPanelC)

 protected:
  void DrawContent() override;
};

}  // namespace input
