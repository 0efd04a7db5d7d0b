#pragma once
// The two-finger demonstrations: objects to pinch, twist, drag, tap, double tap, long press
// and touch with a pair, and a trail that follows a two-finger swipe over empty space.

namespace scenes {

void BuildTouchPairDemoScene();

}  // namespace scenes
