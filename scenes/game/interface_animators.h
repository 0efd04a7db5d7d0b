#pragma once
// The animator controllers of the scenes' interface: elements that slide in and out on their
// bool, and the loading overlay that covers the view and lifts off it.

#include <string_view>

#include "platform/animation/animator.h"
#include "platform/object/game_object.h"

namespace scenes {

// Slides `object` in while `boolName` is true and out while it is false, starting as `shown`
// says (the bool's default too). Leaving, it is out of reach at once (its canvas group stops
// interaction) and faded and moved away once gone; coming back, it is in place, visible and
// within reach at once. Adds the animator, rect and canvas group it needs.
engine::Animator& AddSlide(engine::GameObject& object, std::string_view boolName, bool shown);

// The loading overlay, a curtain over the view: LoadingStateA while it covers the view
// (LoadingScreenOpenBool false, as every scene starts), LoadingStateB once lifted (true). So the
// loading toggle, which sets the bool true in A and false in B, alternates between the two.
engine::Animator& AddLoadingCurtain(engine::GameObject& object);

}  // namespace scenes
