#pragma once
// A headless scene with a gesture engine (created first, so its Update, which runs the controls'
// touch handlers, comes before the controls' own frame work), a journal of every button and
// joystick report raised as an event, and touch helpers for frame-by-frame tables:
//
//   ExpectFrames({
//       {Down(1, 960, 64), "ButtonPressed"},
//       {Up(1), "ButtonReleased"},
//   });
//
// Frames are kDt = 1/16 s (exact in binary). The screen is 1024 x 768 unless a test changes it
// before building its controls.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "input/gestures/touch_gesture_engine.h"
#include "input/virtual_controls/control_messages.h"
#include "input/virtual_controls/stick_event_info.h"
#include "input/virtual_controls/virtual_button.h"
#include "input/virtual_controls/virtual_joystick.h"
#include "input/virtual_screen/gui_scaler.h"
#include "platform/gui/gui_draw_list.h"
#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/render/texture.h"
#include "platform/testing/headless_world.h"
#include "tests/support/touch_feed.h"

namespace input::testing {

struct ControlReport {
  std::string kind;  // the report kind's name
  std::string control;
  StickEventInfo stick;  // joystick reports only
};

// Every control report raised as an event since the fixture began, in order.
inline std::vector<ControlReport>& Journal() {
  static std::vector<ControlReport> journal;
  return journal;
}

template <ButtonEventKind K>
void RecordButton(const std::string& name) {
  Journal().push_back({std::string(NameOf(K)), name, {}});
}
template <JoystickEventKind K>
void RecordStick(const StickEventInfo& info) {
  Journal().push_back({std::string(NameOf(K)), info.joystickName, info});
}

inline void SubscribeJournal() {
  VirtualButton::ButtonPressed.Add(&RecordButton<ButtonEventKind::ButtonPressed>);
  VirtualButton::ButtonHeld.Add(&RecordButton<ButtonEventKind::ButtonHeld>);
  VirtualButton::ButtonReleased.Add(&RecordButton<ButtonEventKind::ButtonReleased>);
  VirtualJoystick::StickMoveBegan.Add(&RecordStick<JoystickEventKind::StickMoveBegan>);
  VirtualJoystick::StickMoved.Add(&RecordStick<JoystickEventKind::StickMoved>);
  VirtualJoystick::StickMoveEnded.Add(&RecordStick<JoystickEventKind::StickMoveEnded>);
  VirtualJoystick::StickTouchBegan.Add(&RecordStick<JoystickEventKind::StickTouchBegan>);
  VirtualJoystick::StickTapped.Add(&RecordStick<JoystickEventKind::StickTapped>);
  VirtualJoystick::StickDoubleTapped.Add(&RecordStick<JoystickEventKind::StickDoubleTapped>);
  VirtualJoystick::StickTouchEnded.Add(&RecordStick<JoystickEventKind::StickTouchEnded>);
}

// A square texture of `size` pixels named `name`.
inline engine::AssetRef<engine::Texture> MakeTexture(const std::string& name, int width, int height = 0) {
  auto texture = engine::AssetRef<engine::Texture2D>::Make(width, height > 0 ? height : width);
  texture->name = name;
  return texture;
}

class ControlTest : public ::testing::Test {
 protected:
  ControlTest() {
    ResetGesturesForTests();
    ResetGuiScalerForTests();
    ResetVirtualControlsForTests();
    Journal().clear();
    gestures = &world.Create("Gestures").AddComponent<TouchGestureEngine>();
    SubscribeJournal();
  }
  ~ControlTest() override {
    ResetVirtualControlsForTests();
    ResetGesturesForTests();
    ResetGuiScalerForTests();
    Journal().clear();
  }

  // A button with 128 x 128 textures "normal" and "active", bottom right by default.
  VirtualButton& AddButton(const std::string& name = "Button") {
    VirtualButton& button = world.Create(name).AddComponent<VirtualButton>();
    button.activeTexture = MakeTexture("active", 128);
    button.set_NormalTexture(MakeTexture("normal", 128));
    return button;
  }
  // An activated static joystick with the default settings and event delivery.
  VirtualJoystick& AddJoystick(const std::string& name = std::string(MoveJoystickName)) {
    VirtualJoystick& joystick = world.Create(name).AddComponent<VirtualJoystick>();
    joystick.isActivated = true;
    joystick.set_Interaction(JoystickInteraction::Events);
    joystick.zoneTexture = MakeTexture("zone", 200);
    joystick.thumbTexture = MakeTexture("thumb", 60);
    joystick.deadZoneTexture = MakeTexture("deadZone", 40);
    return joystick;
  }

  // One frame; returns the kinds reported in it, as "KindA KindB".
  std::string Step() {
    const std::size_t before = Journal().size();
    world.Step(kDt);
    last.assign(Journal().begin() + static_cast<std::ptrdiff_t>(before), Journal().end());
    std::string out;
    for (const ControlReport& r : last) out += (out.empty() ? "" : " ") + r.kind;
    return out;
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  // Feeds each row's input, steps one frame and checks that frame's reports.
  void ExpectFrames(const std::vector<Frame>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i) + " of the table");
      frames[i].input();
      EXPECT_EQ(Step(), frames[i].reports);
    }
  }
  // The drawn textures of the last frame's GUI, by texture name.
  static std::vector<engine::GuiDrawCommand> Drawn(const std::string& textureName) {
    std::vector<engine::GuiDrawCommand> out;
    for (const engine::GuiDrawCommand& c : engine::GuiDrawList::OfKind(engine::GuiDrawKind::DrawTexture))
      if (c.textureName == textureName) out.push_back(c);
    return out;
  }
  // Registered copies of `area` in the gesture engine.
  [[nodiscard]] long Reserved(const engine::Rect& area) const {
    return std::count(gestures->reservedAreas.begin(), gestures->reservedAreas.end(), area);
  }

  engine::testing::HeadlessWorld world;
  TouchGestureEngine* gestures = nullptr;
  std::vector<ControlReport> last;
};

}  // namespace input::testing
