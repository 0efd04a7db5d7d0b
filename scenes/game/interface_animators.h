#pragma once
// The animator controllers of the scenes' interface: elements that slide in and out on their
// bool, controls that take a tap only while a bool holds, and the loading overlay that covers the
// view and lifts off it; and the shade that makes a popup cover what lies behind it.

#include <string_view>

#include "platform/animation/animator.h"
#include "platform/object/game_object.h"
#include "platform/ui/image.h"

namespace scenes {

// Slides `object` in while `boolName` is true and out while it is false, starting as `shown`
// says (the bool's default too). Leaving, it is out of reach at once (its canvas group stops
// interaction) and faded and moved a screen's height down, off the screen, once gone; coming
// back, it is in place, visible and within reach at once. Adds the animator, rect and canvas
// group it needs.
engine::Animator& AddSlide(engine::GameObject& object, std::string_view boolName, bool shown);
// The same without the move: hidden, it stays in place, faded out and out of reach, so a shade on
// it (AddShade) goes on covering while the object is active.
engine::Animator& AddFade(engine::GameObject& object, std::string_view boolName, bool shown);

// Makes the control on `object` take input only while `boolName` is true (false at the start):
// its canvas group is interactable in the animator's ready state only.
engine::Animator& AddReadySwitch(engine::GameObject& object, std::string_view boolName);

// Makes the popup on `object` cover the screen for taps: an image of its own, drawn below the
// popup's content, from the screen's bottom-left corner to `topMargin` pixels below its top edge,
// that takes every tap meant for what lies behind the popup while it is shown (a slid-out popup
// waits off the screen). The popup stands at the screen's origin.
engine::Image& AddShade(engine::GameObject& object, float topMargin = 0.0f);

// The loading overlay, a curtain over the view: LoadingStateA while it covers the view
// (LoadingScreenOpenBool false, as every scene starts), LoadingStateB once lifted (true). So the
// loading toggle, which sets the bool true in A and false in B, alternates between the two.
engine::Animator& AddLoadingCurtain(engine::GameObject& object);

}  // namespace scenes
