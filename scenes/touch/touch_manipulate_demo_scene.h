#pragma once
// A card that one or two fingers move, pinch and twist, with the gesture settings panel; the log
// reports its size and turn, and a gesture listener template rides on it.

namespace scenes {

void BuildTouchManipulateDemoScene();

}  // namespace scenes
