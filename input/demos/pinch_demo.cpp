/*
 * Scales the object with a two-finger pinch and shows the pinch amount. A pair that begins on it
 * swaps the engine from twist to pinch recognition, both pinch directions share one scaling method
 * and differ only in sign, and the end of the pinch restores scale, text and twist.
 */
#include "input/demos/pinch_demo.h"

#include <string>

#include "input/demos/demo_names.h"
#include "platform/loop/time.h"
#include "platform/runtime/text.h"

namespace input {

void PinchDemo::Start() { label = demos::ChildLabel(transform(), PinchLabelChildName); }

void PinchDemo::Subscribe(bool add) {
  Hook(add, TouchGestureEngine::PairBegan, this, &PinchDemo::OnPairBegan);
  Hook(add, TouchGestureEngine::PairPinchedIn, this, &PinchDemo::OnPairPinchedIn);
  Hook(add, TouchGestureEngine::PairPinchedOut, this, &PinchDemo::OnPairPinchedOut);
  Hook(add, TouchGestureEngine::PairPinchEnded, this, &PinchDemo::OnPairPinchEnded);
  Hook(add, TouchGestureEngine::PairCanceled, this, &PinchDemo::OnPairCanceled);
}

void PinchDemo::Pinch(const GestureInfo& info, float sign) {
  // With a frame time of 0.02 and a deltaPinch of 10 the step is 0.2, so a scale of 1.7 goes to
  // 1.5 inwards or 1.9 outwards. The label gets deltaPinch without this sign.
  const float d = engine::Time::deltaTime() * info.deltaPinch * sign;
  transform().set_localScale(transform().localScale() + engine::Vector3(d, d, d));
  demos::SetLabel(label, std::string(PinchTextPrefix) + engine::ToText(info.deltaPinch));
}

void PinchDemo::OnPairBegan(const GestureInfoPtr& info) {
  if (!IsOwn(*info)) return;
  TouchGestureEngine::set_TwistEnabled(false);
  TouchGestureEngine::set_PinchEnabled(true);
}

void PinchDemo::OnPairPinchedIn(const GestureInfoPtr& info) {
  if (IsOwn(*info)) Pinch(*info, -1.0f);
}

void PinchDemo::OnPairPinchedOut(const GestureInfoPtr& info) {
  if (IsOwn(*info)) Pinch(*info, 1.0f);
}

void PinchDemo::OnPairPinchEnded(const GestureInfoPtr& info) {
  if (!IsOwn(*info)) return;
  transform().set_localScale(engine::Vector3(kRestScale, kRestScale, kRestScale));
  TouchGestureEngine::set_TwistEnabled(true);
  demos::SetLabel(label, std::string(PinchResetText));
}

void PinchDemo::OnPairCanceled(const GestureInfoPtr& /*info*/) {}

}  // namespace input
