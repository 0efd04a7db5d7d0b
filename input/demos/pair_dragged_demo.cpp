/*
 * Moves its object with a two-finger drag by storing the grab offset when the drag begins and
 * subtracting it from each later touch point. When the drag ends or is canceled, Reset restores
 * position, colour and label together.
 */
#include "input/demos/pair_dragged_demo.h"

#include <string>

#include "input/demos/demo_names.h"
#include "platform/math/color.h"

namespace input {

void PairDraggedDemo::Start() { label = demos::ChildLabel(transform(), DragLabelChildName); }

void PairDraggedDemo::Subscribe(bool add) {
  Hook(add, TouchGestureEngine::PairDragBegan, this, &PairDraggedDemo::OnPairDragBegan);
  Hook(add, TouchGestureEngine::PairDragged, this, &PairDraggedDemo::OnPairDragged);
  Hook(add, TouchGestureEngine::PairDragEnded, this, &PairDraggedDemo::OnPairDragEnded);
  Hook(add, TouchGestureEngine::PairCanceled, this, &PairDraggedDemo::OnPairCanceled);
}

void PairDraggedDemo::Reset() {
  transform().set_position(kHomePosition);
  demos::SetColor(gameObject(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  demos::SetLabel(label, std::string(DragResetText));
}

void PairDraggedDemo::OnPairDragBegan(const GestureInfoPtr& info) {
  if (!IsOwn(*info)) return;
  demos::SetRandomColor(gameObject());
  // Keeps the object from jumping to the fingers: grabbed at x = 3 with the object at 2.5, the
  // offset is 0.5, and a touch point at 4 then places it at 3.5.
  dragOffset = demos::TouchWorldPoint(*info, kDragDepth) - transform().position();
}

void PairDraggedDemo::OnPairDragged(const GestureInfoPtr& info) {
  if (!IsOwn(*info)) return;
  transform().set_position(demos::TouchWorldPoint(*info, kDragDepth) - dragOffset);
  demos::SetLabel(label, std::string(demos::SwipeName(info->swipe)) + std::string(DragAngleSeparator) +
                             demos::NumberText(info->GetSwipeOrDragAngle()));
}

void PairDraggedDemo::OnPairDragEnded(const GestureInfoPtr& info) {
  if (IsOwn(*info)) Reset();
}

// Ownership is not checked, so a canceled pair sends this object home even when it was not the one
// being dragged.
void PairDraggedDemo::OnPairCanceled(const GestureInfoPtr& /*info*/) { Reset(); }

}  // namespace input
