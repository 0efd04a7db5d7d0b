/*
 * Moves, scales and turns an object by gestures anywhere on the screen. Grab stores where the
 * touch lies relative to the object and Follow subtracts that again, so a move starts without a
 * jump. One finger and a pair share this offset, which therefore has to be taken anew when control
 * passes between them: a pair does so when it begins, and a cancel sets a flag that the next
 * one-finger drag clears.
 */
#include "input/demos/two_finger_manipulate_demo.h"

#include "platform/loop/time.h"

namespace input {

void TwoFingerManipulateDemo::Subscribe(bool add) {
  Hook(add, TouchGestureEngine::FingerDragBegan, this, &TwoFingerManipulateDemo::OnFingerDragBegan);
  Hook(add, TouchGestureEngine::FingerDragged, this, &TwoFingerManipulateDemo::OnFingerDragged);
  Hook(add, TouchGestureEngine::PairBegan, this, &TwoFingerManipulateDemo::OnPairBegan);
  Hook(add, TouchGestureEngine::PairHeld, this, &TwoFingerManipulateDemo::OnPairHeld);
  Hook(add, TouchGestureEngine::PairPinchedIn, this, &TwoFingerManipulateDemo::OnPairPinchedIn);
  Hook(add, TouchGestureEngine::PairPinchedOut, this, &TwoFingerManipulateDemo::OnPairPinchedOut);
  Hook(add, TouchGestureEngine::PairTwisted, this, &TwoFingerManipulateDemo::OnPairTwisted);
  Hook(add, TouchGestureEngine::PairCanceled, this, &TwoFingerManipulateDemo::OnPairCanceled);
}

void TwoFingerManipulateDemo::Grab(const GestureInfo& info) {
  grabOffset = demos::TouchWorldPoint(info, kGrabDepth) - transform().position();
}

void TwoFingerManipulateDemo::Follow(const GestureInfo& info) {
  transform().set_position(demos::TouchWorldPoint(info, kGrabDepth) - grabOffset);
}

void TwoFingerManipulateDemo::OnFingerDragBegan(const GestureInfoPtr& info) {
  if (info->touchCount == 1) Grab(*info);
}

void TwoFingerManipulateDemo::OnFingerDragged(const GestureInfoPtr& info) {
  // With more touches the pair handlers move the object through the same offset, so those drag
  // reports are ignored here.
  if (info->touchCount != 1) return;
  if (retakeOffset) {
    // Grabbing before Follow leaves the object in place for this report; the old offset belonged
    // to the pair's touch point.
    Grab(*info);
    retakeOffset = false;
  }
  Follow(*info);
}

void TwoFingerManipulateDemo::OnPairBegan(const GestureInfoPtr& info) { Grab(*info); }

void TwoFingerManipulateDemo::OnPairHeld(const GestureInfoPtr& info) { Follow(*info); }

void TwoFingerManipulateDemo::OnPairPinchedIn(const GestureInfoPtr& info) {
  // A frame time of 0.02 and a deltaPinch of 50 give a step of 0.04.
  const float b = engine::Time::deltaTime() * info->deltaPinch / kPinchDivisor;
  const engine::Vector3 scale = transform().localScale();
  // Only x is tested, and a step too large is skipped whole, not clamped: from 0.15 a step of 0.03
  // gives 0.12, while one of 0.06 changes nothing.
  if (scale.x - b > kSmallestScale)
    transform().set_localScale(engine::Vector3(scale.x - b, scale.y - b, 1.0f));
}

void TwoFingerManipulateDemo::OnPairPinchedOut(const GestureInfoPtr& info) {
  const float b = engine::Time::deltaTime() * info->deltaPinch / kPinchDivisor;
  const engine::Vector3 scale = transform().localScale();
  const float c = scale.x + b;
  if (c < kLargestScale) transform().set_localScale(engine::Vector3(c, scale.y + b, 1.0f));
}

void TwoFingerManipulateDemo::OnPairTwisted(const GestureInfoPtr& info) {
  transform().Rotate(engine::Vector3(0.0f, 0.0f, info->twistAngle));
}

void TwoFingerManipulateDemo::OnPairCanceled(const GestureInfoPtr& /*info*/) { retakeOffset = true; }

}  // namespace input
