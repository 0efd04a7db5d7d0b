/*
 * Recolours an object at random when two fingers tap or double-tap it; each component hooks one
 * engine event and ignores reports that are not its own.
 */
#include "input/demos/pair_tap_demos.h"

namespace input {

void PairTappedDemo::Subscribe(bool add) {
  Hook(add, TouchGestureEngine::PairTapped, this, &PairTappedDemo::OnPairTapped);
}

void PairTappedDemo::OnPairTapped(const GestureInfoPtr& info) {
  if (IsOwn(*info)) demos::SetRandomColor(gameObject());
}

void PairDoubleTappedDemo::Subscribe(bool add) {
  Hook(add, TouchGestureEngine::PairDoubleTapped, this, &PairDoubleTappedDemo::OnPairDoubleTapped);
}

void PairDoubleTappedDemo::OnPairDoubleTapped(const GestureInfoPtr& info) {
  if (IsOwn(*info)) demos::SetRandomColor(gameObject());
}

}  // namespace input
