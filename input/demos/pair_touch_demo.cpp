/*
 * Colours the object when two fingers touch it and shows the running touch time in its label.
 * Start finds the label, the begin report picks a colour, held reports rewrite the text, and the
 * end restores white and the resting text.
 */
#include "input/demos/pair_touch_demo.h"

#include <string>

#include "input/demos/demo_names.h"
#include "platform/math/color.h"

namespace input {

void PairTouchDemo::Start() { label = demos::ChildLabel(transform(), TouchLabelChildName); }

void PairTouchDemo::Subscribe(bool add) {
  Hook(add, TouchGestureEngine::PairBegan, this, &PairTouchDemo::OnPairBegan);
  Hook(add, TouchGestureEngine::PairHeld, this, &PairTouchDemo::OnPairHeld);
  Hook(add, TouchGestureEngine::PairEnded, this, &PairTouchDemo::OnPairEnded);
  Hook(add, TouchGestureEngine::PairCanceled, this, &PairTouchDemo::OnPairCanceled);
}

void PairTouchDemo::OnPairBegan(const GestureInfoPtr& info) {
  if (IsOwn(*info)) demos::SetRandomColor(gameObject());
}

void PairTouchDemo::OnPairHeld(const GestureInfoPtr& info) {
  if (IsOwn(*info))
    demos::SetLabel(label, std::string(TouchTimePrefix) + demos::NumberText(info->actionTime));
}

void PairTouchDemo::OnPairEnded(const GestureInfoPtr& info) {
  if (!IsOwn(*info)) return;
  demos::SetColor(gameObject(), engine::Color::white);
  demos::SetLabel(label, std::string(TouchResetText));
}

// Goes through the end handler, so the own-object test applies here too and a cancel elsewhere
// changes nothing.
void PairTouchDemo::OnPairCanceled(const GestureInfoPtr& info) { OnPairEnded(info); }

}  // namespace input
