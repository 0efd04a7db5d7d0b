// VirtualJoystick's GUI pass: the zone, the thumb and the dead zone on the virtual screen, and the
// zone's reserved area.
#include "input/gestures/touch_gesture_engine.h"
#include "input/virtual_controls/virtual_joystick.h"
#include "input/virtual_screen/gui_scaler.h"
#include "platform/gui/gui.h"
#include "platform/input/application.h"

namespace input {
namespace {

// Alpha of a deactivated control's tint.
constexpr float kDeactivatedAlpha = 0.2f;

engine::Color Faded(engine::Color color) {
  color.a = kDeactivatedAlpha;
  return color;
}

// The anchor an editor preview places a dynamic joystick at: the middle of its area.
JoystickAnchor PreviewAnchor(DynamicArea area) {
  switch (area) {
    case DynamicArea::FullScreen: return JoystickAnchor::MiddleCenter;
    case DynamicArea::LeftHalf: return JoystickAnchor::MiddleLeft;
    case DynamicArea::RightHalf: return JoystickAnchor::MiddleRight;
    case DynamicArea::TopHalf: return JoystickAnchor::TopCenter;
    case DynamicArea::BottomHalf: return JoystickAnchor::BottomCenter;
    case DynamicArea::TopLeftQuarter: return JoystickAnchor::TopLeft;
    case DynamicArea::TopRightQuarter: return JoystickAnchor::TopRight;
    case DynamicArea::BottomLeftQuarter: return JoystickAnchor::BottomLeft;
    case DynamicArea::BottomRightQuarter: return JoystickAnchor::BottomRight;
  }
  return JoystickAnchor::None;
}

}  // namespace

void VirtualJoystick::OnGUI() {
  if (!joystickEnabled) {
    reserved_.Clear();
    return;
  }
  engine::GUI::set_depth(guiDepth);
  useGUILayout = useGuiLayout;
  const bool playing = engine::Application::isPlaying();
  const bool editing = engine::Application::isEditor() && !playing;
  if (editing) {
    if (isDynamic) Layout(PreviewAnchor(dynamicArea));
    GuiScaler::ComputeRatiosStatic();
    Layout(anchor);
  }
  GuiScaler::SetGuiMatrix();

  const bool shown = !isDynamic || isVisible || editing;
  const bool zoneDrawn = shown && showZone && zoneTexture;
  // The zone is reserved only while drawn: one hidden (or left without its texture) after it was
  // registered gives its area back.
  if (!zoneDrawn && !isDynamic && playing) reserved_.Clear();
  if (zoneDrawn) {
    if (isActivated) {
      engine::GUI::set_color(zoneColor);
      if (playing && !isDynamic) reserved_.Set(zoneRect);
    } else {
      engine::GUI::set_color(Faded(zoneColor));
      if (!isDynamic) reserved_.Clear();
    }
    if (engine::Application::isEditor() && showDebugArea) engine::GUI::Box(zoneRect, "");
    engine::GUI::DrawTexture(zoneRect, *zoneTexture, engine::ScaleMode::StretchToFill, true);
  }

  if (shown && showThumb && thumbTexture) {
    engine::GUI::set_color(isActivated ? thumbColor : Faded(thumbColor));
    const engine::Vector2 c = anchorPoint + center;
    const engine::Rect thumb(c.x + thumbOffset.x - thumbRadius, c.y - (thumbRadius + thumbOffset.y),
                             2 * thumbRadius, 2 * thumbRadius);
    engine::GUI::DrawTexture(thumb, *thumbTexture, engine::ScaleMode::ScaleToFit, true);
  }

  if (shown && showDeadZone && deadZoneTexture)
    engine::GUI::DrawTexture(deadZoneRect, *deadZoneTexture, engine::ScaleMode::ScaleToFit, true);

  engine::GUI::set_color(engine::Color::white);
}

}  // namespace input
