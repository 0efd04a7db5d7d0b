/*
 * Each panel emits its texts through GUILayout, which stacks them in call order, so moving a line
 * here moves it on screen. DemoPanelBehaviour::OnGUI calls DrawContent after setting the matrix
 * and drawing the title bar.
 */
#include "input/demos/demo_text_panels.h"

#include "input/demos/demo_names.h"
#include "platform/gui/gui_layout.h"

namespace input {

using engine::GUILayout;

void TouchDemoMenuPanel::DrawContent() {
  GUILayout::Label(MenuPanelTitleText);
  // The gap is in layout units: 15 becomes 30 screen pixels on a screen 1536 pixels high.
  GUILayout::Space(15.0f);
  GUILayout::Label(MenuPanelLineTextA);
  GUILayout::Label(MenuPanelLineTextB);
  GUILayout::Label(MenuPanelLineTextC);
}

void TouchDemoInfoPanelA::DrawContent() { GUILayout::Label(InfoPanelAText); }

void TouchDemoInfoPanelB::DrawContent() {
  GUILayout::Label(InfoPanelBTitleText);
  GUILayout::Space(10.0f);
  GUILayout::Label(InfoPanelBLineTextA);
  GUILayout::Label(InfoPanelBLineTextB);
  GUILayout::Label(InfoPanelBLineTextC);
  GUILayout::Label(InfoPanelBLineTextD);
  GUILayout::Label(InfoPanelBLineTextE);
}

void TouchDemoInfoPanelC::DrawContent() {
  GUILayout::Label(InfoPanelCLineTextA);
  GUILayout::Label(InfoPanelCLineTextB);
}

}  // namespace input
