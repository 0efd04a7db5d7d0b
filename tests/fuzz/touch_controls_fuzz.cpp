// Touch streams into the gesture engine, an on-screen joystick (static or dynamic) and a button:
// fingers go down, move, stay, lift and are cancelled in any order, anywhere on or far off the
// screen, with any frame times; the engine's settings are drawn too. The joystick's axis stays
// finite and at most 1 long whatever comes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>

#include "input/gestures/touch_gesture_engine.h"
#include "input/virtual_controls/virtual_button.h"
#include "input/virtual_controls/virtual_joystick.h"
#include "input/virtual_screen/control_event.h"
#include "input/virtual_screen/gui_scaler.h"
#include "platform/input/input_feed.h"
#include "platform/render/texture.h"
#include "platform/testing/headless_world.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

engine::AssetRef<engine::Texture> Square(int side) {
  return engine::AssetRef<engine::Texture2D>::Make(side, side);
}

engine::Vector2 Place(FuzzedDataProvider& in) {
  if (in.ConsumeIntegralInRange(0, 15) == 0)  // far off the screen, as no device reports
    return {in.ConsumeFloatingPointInRange(-1e6f, 1e6f), in.ConsumeFloatingPointInRange(-1e6f, 1e6f)};
  return {in.ConsumeFloatingPointInRange(-100.0f, 1124.0f), in.ConsumeFloatingPointInRange(-100.0f, 868.0f)};
}

void Feed(FuzzedDataProvider& in) {
  const int finger = in.ConsumeIntegralInRange(0, 11);  // 10 and 11 are beyond the engine's slots
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: engine::InputFeed::TouchDown(finger, Place(in)); break;
    case 1: engine::InputFeed::TouchMove(finger, Place(in)); break;
    case 2: engine::InputFeed::TouchUp(finger); break;
    default:
      engine::InputFeed::SetTouch(finger, static_cast<engine::TouchPhase>(in.ConsumeIntegralInRange(0, 4)),
                                  Place(in));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  input::ResetGesturesForTests();
  input::ResetGuiScalerForTests();
  input::ResetVirtualControlsForTests();
  {
    engine::testing::HeadlessWorld world;
    auto& gestures = world.Create("Gestures").AddComponent<input::TouchGestureEngine>();
    gestures.stillRadius = in.ConsumeFloatingPointInRange(-5.0f, 80.0f);
    gestures.longPressTime = in.ConsumeFloatingPointInRange(-1.0f, 2.0f);
    gestures.pinchStartDistance = in.ConsumeFloatingPointInRange(-5.0f, 50.0f);
    gestures.twistStartAngle = in.ConsumeFloatingPointInRange(-5.0f, 50.0f);
    gestures.swipeDirectionThreshold = in.ConsumeFloatingPointInRange(-1.0f, 1.5f);
    gestures.broadcastMode = in.ConsumeBool();

    auto& joystick = world.Create("MoveJoystick").AddComponent<input::VirtualJoystick>();
    joystick.isActivated = true;
    joystick.isDynamic = in.ConsumeBool();
    joystick.set_Interaction(input::JoystickInteraction::Events);
    joystick.zoneTexture = Square(in.ConsumeIntegralInRange(1, 300));
    joystick.thumbTexture = Square(in.ConsumeIntegralInRange(1, 100));
    joystick.deadZoneTexture = Square(in.ConsumeIntegralInRange(1, 100));
    auto& button = world.Create("Button").AddComponent<input::VirtualButton>();
    button.activeTexture = Square(128);
    button.set_NormalTexture(Square(in.ConsumeIntegralInRange(1, 256)));

    for (int frame = 0; frame < 120 && in.remaining_bytes() > 0; ++frame) {
      for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n) Feed(in);
      world.Step(in.ConsumeIntegralInRange(0, 7) == 0 ? in.ConsumeFloatingPointInRange(0.0f, 2.0f)
                                                      : engine::testing::kFrame);
      const engine::Vector2 axis = joystick.StickAxis();
      FUZZ_CHECK(std::isfinite(axis.x) && std::isfinite(axis.y));
      FUZZ_CHECK(axis.magnitude() <= 1.0f + 1e-4f);
    }
  }
  input::ResetVirtualControlsForTests();
  input::ResetGesturesForTests();
  input::ResetGuiScalerForTests();
  return 0;
}
