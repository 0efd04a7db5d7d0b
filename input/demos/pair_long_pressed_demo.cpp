/*
 * Shows a two-finger long press on the object through its colour and its label. Start finds the
 * label that the handlers write to, and Subscribe ties four engine reports to them. The end of a
 * press and a cancel both run Reset, so the object returns to one resting look.
 */
#include "input/demos/pair_long_pressed_demo.h"

#include <string>

#include "input/demos/demo_names.h"
#include "platform/math/color.h"

namespace input {

void PairLongPressedDemo::Start() { label = demos::ChildLabel(transform(), LongPressLabelChildName); }

void PairLongPressedDemo::Subscribe(bool add) {
  Hook(add, TouchGestureEngine::PairLongPressBegan, this, &PairLongPressedDemo::OnPairLongPressBegan);
  Hook(add, TouchGestureEngine::PairLongPressed, this, &PairLongPressedDemo::OnPairLongPressed);
  Hook(add, TouchGestureEngine::PairLongPressEnded, this, &PairLongPressedDemo::OnPairLongPressEnded);
  Hook(add, TouchGestureEngine::PairCanceled, this, &PairLongPressedDemo::OnPairCanceled);
}

void PairLongPressedDemo::Reset() {
  demos::SetColor(gameObject(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  demos::SetLabel(label, std::string(LongPressResetText));
}

void PairLongPressedDemo::OnPairLongPressBegan(const GestureInfoPtr& info) {
  if (IsOwn(*info)) demos::SetRandomColor(gameObject());
}

void PairLongPressedDemo::OnPairLongPressed(const GestureInfoPtr& info) {
  if (IsOwn(*info)) demos::SetLabel(label, demos::NumberText(info->actionTime));
}

void PairLongPressedDemo::OnPairLongPressEnded(const GestureInfoPtr& info) {
  if (IsOwn(*info)) Reset();
}

// A cancel resets without the own-object test, so a pair cancelled elsewhere also turns this
// object white.
void PairLongPressedDemo::OnPairCanceled(const GestureInfoPtr& /*info*/) { Reset(); }

}  // namespace input
