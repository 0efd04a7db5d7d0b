/*
 * Turns the object with a two-finger twist and shows the angle. A pair that begins on the object
 * switches the engine from pinch to twist recognition, twist reports add to the rotation, and
 * Reset puts back pinch, rotation and text. The switches are static on the engine, so they are not
 * limited to this object.
 */
#include "input/demos/pair_twisted_demo.h"

#include <string>

#include "input/demos/demo_names.h"
#include "platform/math/quaternion.h"
#include "platform/runtime/text.h"

namespace input {

void PairTwistedDemo::Start() { label = demos::ChildLabel(transform(), TwistLabelChildName); }

void PairTwistedDemo::Subscribe(bool add) {
  Hook(add, TouchGestureEngine::PairBegan, this, &PairTwistedDemo::OnPairBegan);
  Hook(add, TouchGestureEngine::PairTwisted, this, &PairTwistedDemo::OnPairTwisted);
  Hook(add, TouchGestureEngine::PairTwistEnded, this, &PairTwistedDemo::OnPairTwistEnded);
  Hook(add, TouchGestureEngine::PairCanceled, this, &PairTwistedDemo::OnPairCanceled);
}

void PairTwistedDemo::Reset() {
  TouchGestureEngine::set_PinchEnabled(true);
  transform().set_rotation(engine::Quaternion::identity);
  demos::SetLabel(label, std::string(TwistResetText));
}

void PairTwistedDemo::OnPairBegan(const GestureInfoPtr& info) {
  if (!IsOwn(*info)) return;
  TouchGestureEngine::set_PinchEnabled(false);
  TouchGestureEngine::set_TwistEnabled(true);
}

void PairTwistedDemo::OnPairTwisted(const GestureInfoPtr& info) {
  if (!IsOwn(*info)) return;
  // The angle adds to the current rotation: reports of 5 and then 3 degrees turn the object by 8,
  // while the label ends up showing only the 3.
  transform().Rotate(engine::Vector3(0.0f, 0.0f, info->twistAngle));
  demos::SetLabel(label, std::string(TwistTextPrefix) + engine::ToText(info->twistAngle));
}

void PairTwistedDemo::OnPairTwistEnded(const GestureInfoPtr& info) {
  if (IsOwn(*info)) Reset();
}

void PairTwistedDemo::OnPairCanceled(const GestureInfoPtr& /*info*/) { Reset(); }

}  // namespace input
